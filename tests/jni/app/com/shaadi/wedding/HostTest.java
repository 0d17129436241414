package com.shaadi.wedding;

import java.util.Arrays;
import java.util.List;

/**
 * Loaded through a child class loader, as the app's classes are on the phone:
 * loads the game library, drives the bridge and the callbacks, checks effects.
 */
public final class HostTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAIL: " + what);
        }
    }

    private static boolean has(String state, String fragment) {
        return state.contains(fragment);
    }

    public static int run(String libraryPath) throws Exception {
        System.load(libraryPath);
        check(AppActivity.calls().isEmpty(), "no host call at load");
        BridgeProbe.setUp();

        BridgeProbe.runBridge();
        List<String> expected = Arrays.asList("showAd", "hide_banner_rect", "loadInterstitialAd",
                "ShowRewardedVideo", "ShowInterstitialAd");
        check(AppActivity.calls().equals(expected), "host saw " + AppActivity.calls());
        String s = BridgeProbe.state();
        check(has(s, "\"host\":[\"showAd\",\"hide_banner_rect\",\"loadInterstitialAd\","
                + "\"openPrivacyPolicy\",\"ShowRewardedVideo\",\"ShowInterstitialAd\"]"),
                "call log keeps the missing method: " + s);
        check(has(s, "\"RewardedVideoAdStatus\":false") && has(s, "\"isVideoCompleted\":false"),
                "reward keys reset: " + s);
        check(has(s, "\"full ad\""), "interstitial log line: " + s);
        check(has(s, "main: "), "entry point's line: " + s);

        BridgeProbe.callFromNativeThread();
        List<String> calls = AppActivity.calls();
        check(calls.get(calls.size() - 1).equals("RateUs"), "native thread reached the host: " + calls);
        List<String> threads = AppActivity.threads();
        check(!threads.get(threads.size() - 1).equals(Thread.currentThread().getName()),
                "RateUs ran on the library's own thread");

        AppActivity.callSetRewardedVideoClosed(true);
        s = BridgeProbe.state();
        check(has(s, "\"RewardedVideoAdStatus\":true"), "closed on the main thread: " + s);
        check(has(s, "\"reward ad closed call.\""), "closed log line: " + s);

        Thread other = new Thread(() -> {
            AppActivity.callSetRewardedVideoCompleted(true);
            AppActivity.callSetRewardedInterstitialVideoClosed(false);
            AppActivity.callSetRewardedInterstitialVideoCompleted(false);
            AppActivity.callScaleMyView(0.75f);
        }, "host-callbacks");
        other.start();
        other.join();
        s = BridgeProbe.state();
        check(has(s, "\"isVideoCompleted\":true"), "completed from another thread: " + s);
        check(has(s, "\"RewardedVideoAdStatus\":true"), "a false close changes nothing: " + s);
        check(has(s, "\"isAdLoaded\":true") && has(s, "\"AdScaleRatio\":0.75"),
                "scale keys stored at once: " + s);
        check(has(s, "\"sceneScaleY\":1.0"), "scene untouched until the main thread runs: " + s);

        BridgeProbe.pump(40);
        s = BridgeProbe.state();
        check(has(s, "\"sceneScaleX\":1.0") && has(s, "\"sceneScaleY\":0.75"),
                "scene scaled on the main thread: " + s);
        return failures;
    }
}
