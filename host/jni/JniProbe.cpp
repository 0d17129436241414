// A small test entry into the library for the JVM test of the JNI host
// (class com.shaadi.wedding.BridgeProbe): a minimal engine set-up, a few
// bridge calls, frames, and the state they left, as JSON.
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/run/Director.h"
#include "engine/store/KeyValueStore.h"
#include "host/jni/JniHost.h"

namespace {
std::unique_ptr<eng::KeyValueStore> g_store;
}

extern "C" {

// An in-memory store and an empty running scene: what the callbacks need.
JNIEXPORT void JNICALL Java_com_shaadi_wedding_BridgeProbe_setUp(JNIEnv*, jclass) {
    auto& d = eng::Director::instance();
    if (!d.getStore()) {
        g_store = std::make_unique<eng::KeyValueStore>();
        d.setStore(g_store.get());
    }
    eng::Log::instance().setEcho(false);
    if (!d.getRunningScene()) d.runWithScene(eng::Scene::create());
}

// Bridge calls on the calling thread; "openPrivacyPolicy" is one the test
// host does not have.
JNIEXPORT void JNICALL Java_com_shaadi_wedding_BridgeProbe_runBridge(JNIEnv*, jclass) {
    BridgeClass::showBanner();
    BridgeClass::hide_banner_rect();
    BridgeClass::RequestFullScreenAd();
    BridgeClass::openPrivacyPolicy();
    BridgeClass::ShowRewardedVideo();
    BridgeClass::ShowInterstitialAd();
}

// A bridge call from a thread the library starts itself (not known to the VM).
JNIEXPORT void JNICALL Java_com_shaadi_wedding_BridgeProbe_callFromNativeThread(JNIEnv*, jclass) {
    std::thread t([] { BridgeClass::RateUs(); });
    t.join();
}

JNIEXPORT void JNICALL Java_com_shaadi_wedding_BridgeProbe_pump(JNIEnv*, jclass, jint frames) {
    for (jint i = 0; i < frames; ++i)
        eng::Director::instance().tick();
}

JNIEXPORT jstring JNICALL Java_com_shaadi_wedding_BridgeProbe_state(JNIEnv* env, jclass) {
    auto& d = eng::Director::instance();
    nlohmann::json j;
    j["store"] = d.getStore() ? d.getStore()->toJson() : nlohmann::json::object();
    nlohmann::json calls = nlohmann::json::array();
    for (const auto& c : BridgeClass::calls())
        calls.push_back(c.method);
    j["host"] = calls;
    j["log"] = eng::Log::instance().lines();
    if (eng::Scene* s = d.getRunningScene()) {
        j["sceneScaleX"] = s->getScaleX();
        j["sceneScaleY"] = s->getScaleY();
    }
    return env->NewStringUTF(j.dump().c_str());
}
}
