/*
 * Carries requests from the game out to the host and brings the host's ad results back. Outgoing
 * operations all pass through one helper, which logs the call under a mutex and then forwards it
 * to the current host, if one is set. Results return as flags in the key-value store, flushed
 * after each write, so game code can read them there. Only the view scaling also touches the
 * scene, through a task posted to the main thread.
 */
#include "bridge/BridgeClass.h"

#include <atomic>
#include <mutex>

#include "engine/actions/Action.h"
#include "engine/core/Bounded.h"
#include "engine/core/Log.h"
#include "engine/core/Resettable.h"
#include "engine/run/Director.h"
#include "engine/store/KeyValueStore.h"

namespace {
// Not owned: nothing here deletes the host, so it must outlive its use as the current one.
std::atomic<HostInterface*> g_host{nullptr};
std::mutex g_callsMutex;
std::vector<HostCall> g_calls;
// Guarded by g_callsMutex, like the list it belongs to.
long g_callsDropped = 0;

void call(const char* method) {
    {
        std::lock_guard<std::mutex> lock(g_callsMutex);
        eng::appendBounded(g_calls, HostCall{eng::Director::instance().getTime(), method},
                           BridgeClass::kCallCapacity, g_callsDropped);
    }
    // Runs after the lock is released, so a host that reads calls() from inside callStatic does
    // not deadlock on the non-recursive mutex.
    if (HostInterface* h = g_host.load()) h->callStatic(method);
}

eng::KeyValueStore* store() {
    return eng::Director::instance().getStore();
}

// Without a store the write is silently skipped.
void storeBool(const char* key, bool v) {
    if (auto* s = store()) {
        s->setBoolForKey(key, v);
        s->flush();
    }
}
}  // namespace

void BridgeClass::showBanner() {
    call("showAd");
}
void BridgeClass::showBanner_rect() {
    call("showAd_rect");
}
void BridgeClass::hide_banner() {
    call("hide_banner");
}
void BridgeClass::hide_banner_rect() {
    call("hide_banner_rect");
}
void BridgeClass::RequestFullScreenAd() {
    call("loadInterstitialAd");
}

void BridgeClass::ShowInterstitialAd() {
    eng::log("full ad");
    call("ShowInterstitialAd");
}

void BridgeClass::ShowRewardedVideo() {
    // Both flags are cleared before the host is called, because the callbacks only ever set them
    // to true; clearing later could erase a fresh result.
    storeBool("RewardedVideoAdStatus", false);
    storeBool("isVideoCompleted", false);
    call("ShowRewardedVideo");
}

void BridgeClass::RateUs() {
    call("RateUs");
}
void BridgeClass::openURL() {
    call("openURL");
}
void BridgeClass::openPrivacyPolicy() {
    call("openPrivacyPolicy");
}

void BridgeClass::setHost(HostInterface* host) {
    g_host.store(host);
}
HostInterface* BridgeClass::host() {
    return g_host.load();
}

std::vector<HostCall> BridgeClass::calls() {
    std::lock_guard<std::mutex> lock(g_callsMutex);
    return g_calls;
}
long BridgeClass::callsDropped() {
    std::lock_guard<std::mutex> lock(g_callsMutex);
    return g_callsDropped;
}
void BridgeClass::clearCalls() {
    std::lock_guard<std::mutex> lock(g_callsMutex);
    g_calls.clear();
    g_callsDropped = 0;
}

namespace {
const eng::Resettable kCallsReset{"bridge calls", BridgeClass::clearCalls};
}  // namespace

// --- callbacks from the host; any thread ---------------------------------

void callSetRewardedVideoClosed(bool closed) {
    eng::log("reward ad closed call.");
    // A false argument leaves the stored flag as it was.
    if (closed) storeBool("RewardedVideoAdStatus", true);
}

void callSetRewardedVideoCompleted(bool completed) {
    if (completed) storeBool("isVideoCompleted", true);
}

void callSetRewardedInterstitialVideoClosed(bool closed) {
    callSetRewardedVideoClosed(closed);
}

void callSetRewardedInterstitialVideoCompleted(bool completed) {
    callSetRewardedVideoCompleted(completed);
}

void callScaleMyView(float ratio) {
    if (auto* s = store()) {
        s->setBoolForKey("isAdLoaded", true);
        s->flush();
        s->setFloatForKey("AdScaleRatio", ratio);
        s->flush();
    }
    // The scene action belongs on the main thread whichever thread called us.
    eng::Director::instance().postToMain([ratio] {
        // Looked up when the task runs, so a scene change after posting is respected; with no
        // running scene nothing happens.
        if (eng::Scene* scene = eng::Director::instance().getRunningScene()) {
            // Only the height follows the ratio: 0.9 shrinks the scene to 90% vertically over half
            // a second, at full width.
            scene->runAction(eng::act::scaleTo(0.5f, 1.0f, ratio));
        }
    });
}
