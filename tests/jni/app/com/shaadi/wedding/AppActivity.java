package com.shaadi.wedding;

import java.util.ArrayList;
import java.util.List;

/** Stand-in for the phone's host activity: records every method the game calls. */
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();

    private static synchronized void record(String method) {
        calls.add(method);
        threads.add(Thread.currentThread().getName());
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized List<String> threads() {
        return new ArrayList<>(threads);
    }

    public static void showAd() { record("showAd"); }
    public static void showAd_rect() { record("showAd_rect"); }
    public static void hide_banner() { record("hide_banner"); }
    public static void hide_banner_rect() { record("hide_banner_rect"); }
    public static void loadInterstitialAd() { record("loadInterstitialAd"); }
    public static void ShowInterstitialAd() { record("ShowInterstitialAd"); }
    public static void ShowRewardedVideo() { record("ShowRewardedVideo"); }
    public static void RateUs() { record("RateUs"); }
    public static void openURL() { record("openURL"); }
    // No openPrivacyPolicy: the game must cope with a host that lacks one.

    public static native void callSetRewardedVideoClosed(boolean closed);
    public static native void callSetRewardedVideoCompleted(boolean completed);
    public static native void callSetRewardedInterstitialVideoClosed(boolean closed);
    public static native void callSetRewardedInterstitialVideoCompleted(boolean completed);
    public static native void callScaleMyView(float ratio);
}
