/*
 * Runs the app's life cycle through the director singleton. The library entry point builds the one
 * delegate, launch sets up the view, design size, music and first scene, and the background and
 * foreground callbacks pause and resume director and sound. The callbacks share no fields; what
 * links them is the director, its sound engine and the global Music, which decides whether the
 * volumes lowered on the way out are raised on return.
 */
#include "app/AppDelegate.h"

#include <cfloat>
#include <memory>

#include "app/Globals.h"
#include "app/SplashScreen.h"
#include "bridge/BridgeClass.h"
#include "engine/core/Log.h"
#include "engine/media/Sound.h"
#include "engine/store/KeyValueStore.h"

namespace {
std::unique_ptr<AppDelegate> g_owner;
// The smallest positive normal float: in effect silence, but not zero.
constexpr float kNearSilent = FLT_MIN;

eng::SoundEngine& sound() {
    return eng::Director::instance().sound();
}
}  // namespace

void shaadiAppInit(void*) {
    eng::Log::instance().write("main: shaadi native library initialised");
    // Emptied first so that the old delegate's destructor, which ends the sound engine, runs
    // before the new one exists; assignment alone would build the new one first.
    g_owner.reset();
    g_owner = std::make_unique<AppDelegate>();
}

AppDelegate* shaadiApp() {
    return g_owner.get();
}
void shaadiAppShutdown() {
    g_owner.reset();
}

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    sound().end();
}

void AppDelegate::initGLContextAttrs() {
    eng::Director::instance().setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto& d = eng::Director::instance();
    if (!d.getOpenGLView()) d.setView(std::make_shared<eng::View>("QuelboGameAndroid"));
    isIphone5 = true;
    d.setDisplayStats(false);
    d.setProjection2D();
    d.setAnimationInterval(1.0f / 60.0f);
    eng::Size frame = d.getOpenGLView()->getFrameSize();
    // A 1920 by 1080 frame gets 1024 by 768, a square one the portrait size, the same split as
    // isLandscape, which the scenes use for their positions.
    if (frame.width > frame.height) {
        d.getOpenGLView()->setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::ExactFit);
    } else {
        d.getOpenGLView()->setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::ExactFit);
    }
    if (eng::KeyValueStore* s = d.getStore()) {
        s->setFloatForKey("AdScaleRatio", 1.0f);
        s->flush();
        s->setBoolForKey("isAdLoaded", false);
        s->flush();
    }
    BridgeClass::RequestFullScreenAd();
    sound().playBackgroundMusic("BackGround.mp3", true);
    d.runWithScene(SplashScreen::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    auto& d = eng::Director::instance();
    d.pause();
    // An unlock whose save failed gets another chance before the phone may
    // end the app in the background.
    if (eng::KeyValueStore* st = d.getStore(); st && st->hasUnsavedChanges()) st->flush();
    eng::SoundEngine& s = sound();
    s.pauseBackgroundMusic();
    s.pauseAllEffects();
    s.setBackgroundMusicVolume(kNearSilent);
    s.setEffectsVolume(kNearSilent);
}

void AppDelegate::applicationWillEnterForeground() {
    auto& d = eng::Director::instance();
    d.resume();
    eng::SoundEngine& s = sound();
    s.resumeBackgroundMusic();
    s.resumeAllEffects();
    if (Music == 1) {
        s.setBackgroundMusicVolume(1.0f);
        s.setEffectsVolume(1.0f);
    }
}
