package com.shaadi.wedding;

/** The library's test entry: engine set-up, bridge calls, frames, state as JSON. */
public final class BridgeProbe {
    public static native void setUp();
    public static native void runBridge();
    public static native void callFromNativeThread();
    public static native void pump(int frames);
    public static native String state();
}
