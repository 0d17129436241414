// Every call from the game into the host activity, and the host's
// callbacks. Each operation calls one static, argument-less void method of
// the host by name; a host without that method makes the call do nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

// What the game needs of a host: call a static "()V" method by name.
// Returns false if the host has no such method.
class HostInterface {
  public:
    virtual ~HostInterface() = default;
    virtual bool callStatic(const std::string& method) = 0;
};

struct HostCall {
    double t = 0;
    std::string method;
};

class BridgeClass {
  public:
    static void showBanner();
    static void showBanner_rect();
    static void hide_banner();
    static void hide_banner_rect();
    static void RequestFullScreenAd();
    static void ShowInterstitialAd();
    static void ShowRewardedVideo();
    static void RateUs();
    static void openURL();
    static void openPrivacyPolicy();

    // The host in use (desktop simulation, JNI, or a test double).
    static void setHost(HostInterface* host);
    static HostInterface* host();
    // The calls made since launch, in order, whether or not the host had it:
    // a copy, as other threads may be adding to it. Only the latest
    // kCallCapacity are kept; callsDropped() counts the older ones let go.
    static constexpr size_t kCallCapacity = 50000;
    static std::vector<HostCall> calls();
    static long callsDropped();
    static void clearCalls();
};

// The host's native callbacks, callable from any thread.
void callSetRewardedVideoClosed(bool closed);
void callSetRewardedVideoCompleted(bool completed);
void callSetRewardedInterstitialVideoClosed(bool closed);
void callSetRewardedInterstitialVideoCompleted(bool completed);
void callScaleMyView(float ratio);
