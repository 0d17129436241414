/*
 * Runs the whole game under a caller that drives it frame by frame. The constructor resets the
 * process-wide singletons, hands the Director a renderer, sound engine and store, then starts the
 * app, a named scene or both. Each frame delivers due host callbacks and then ticks the Director.
 * Touches, keys and host callbacks go in between frames, and the state comes out as JSON or a
 * picture. Because the singletons are shared, two harnesses cannot run side by side.
 */
#include "host/Harness.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/core/Log.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Resettable.h"
#include "engine/core/Sprite.h"
#include "engine/media/Assets.h"
#include "engine/media/Sound.h"
#include "engine/render/Renderer.h"
#include "engine/run/Director.h"
#include "engine/run/Dump.h"
#include "engine/run/EventDispatcher.h"
#include "engine/store/KeyValueStore.h"
#include "frame/SceneRegistry.h"
#ifdef SHAADI_HAVE_GL
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Text.h"
#endif

#ifndef SHAADI_DEFAULT_ASSETS
#define SHAADI_DEFAULT_ASSETS "assets"
#endif

using eng::Director;

std::string defaultAssetsDir() {
    if (const char* env = std::getenv("SHAADI_ASSETS")) return env;
    return SHAADI_DEFAULT_ASSETS;
}

// A scene is known by its content: the first direct child with a class name gives it. No scene, or
// no named child, gives an empty string rather than an error.
std::string sceneClassName(const eng::Scene* s) {
    if (!s) return "";
    for (const eng::Node* c : s->getChildren())
        if (!c->getClassName().empty()) return c->getClassName();
    return "";
}

Harness::Harness(HarnessOptions opts) : opts_(std::move(opts)) {
    auto& d = Director::instance();
    d.reset();
    // The log, the game's globals, the bridge's record: everything that
    // registered as a run's state starts afresh.
    eng::Resettable::resetAll();
    eng::Log::instance().setEcho(opts_.echoLog);
    eng::Random::instance().seed(opts_.seed);
    eng::ParticleSystem::setSeedBase(opts_.seed);
    auto& assets = eng::Assets::instance();
    assets.setRoot(opts_.assets.empty() ? defaultAssetsDir() : opts_.assets);
    assets.clearCache();

    std::string storePath = opts_.storePath;
    if (storePath.empty()) {
        // mkdtemp writes the generated name over the X's, so the template must be a writable
        // array. tempDir_ is set only here, so the destructor deletes this folder but never a
        // store path given by the caller.
        char tmpl[] = "/tmp/shaadi-store-XXXXXX";
        if (char* dir = ::mkdtemp(tmpl)) {
            tempDir_ = dir;
            storePath = tempDir_ + "/store.json";
        }
    }
    store_ = std::make_unique<eng::KeyValueStore>(storePath);
    sound_ = std::make_unique<eng::RecordingSoundEngine>(
        [] { return Director::instance().getTime(); }, opts_.soundOut);
#ifdef SHAADI_HAVE_GL
    // Text is measured with the real fonts in every run, so labels have the
    // same size headless as in the window.
    eng::text::installMeasurer();
#endif
    // A renderer passed in stays the caller's: active_ points at it and the owning renderer_ stays
    // empty. Otherwise a failed offscreen start is logged and the null renderer steps in, so
    // active_ is always set.
    if (opts_.renderer) {
        active_ = opts_.renderer;
    } else if (opts_.offscreen) {
#ifdef SHAADI_HAVE_GL
        std::string err;
        renderer_ = eng::createOffscreenRenderer(opts_.window, err);
        if (!renderer_) eng::log("offscreen renderer unavailable: %s", err.c_str());
#else
        eng::log("offscreen renderer unavailable: built without GL");
#endif
    }
    if (!active_ && !renderer_) renderer_ = std::make_unique<eng::NullRenderer>();
    if (!active_) active_ = renderer_.get();

    d.setView(std::make_shared<eng::View>(opts_.renderer ? "Shaadi" : "headless", opts_.window));
    // The Director gets plain pointers, so these objects must outlive its use of them. They are in
    // place before the launch below, because starting the app or a scene may already need them.
    d.setRenderer(active_);
    d.setSound(sound_.get());
    d.setStore(store_.get());
    host_.videoFails = opts_.videoFails;
    BridgeClass::setHost(&host_);

    if (opts_.launch) {
        shaadiAppInit(nullptr);
        shaadiApp()->initGLContextAttrs();
        shaadiApp()->applicationDidFinishLaunching();
    } else {
        d.getOpenGLView()->setDesignResolutionSize(isLandscape() ? 1024 : 768,
                                                   isLandscape() ? 768 : 1024);
    }
    if (!opts_.scene.empty()) {
        eng::Scene* s = createSceneByName(opts_.scene);
        if (!s) {
            eng::log("no scene named \"%s\"", opts_.scene.c_str());
        } else if (d.getRunningScene()) {
            // The launch has already started a scene, so the named one replaces it, and the swap
            // is applied at once instead of being left pending.
            d.replaceScene(s);
            d.applyPendingScene();
        } else {
            d.runWithScene(s);
        }
    }
}

// The Director lets go first, then the app shuts down, then the pointers to host, renderer, sound
// and store are cleared while those objects still exist. Otherwise the singletons would keep
// pointing at freed memory.
Harness::~Harness() {
    auto& d = Director::instance();
    d.reset();
    shaadiAppShutdown();
    BridgeClass::setHost(nullptr);
    d.setRenderer(nullptr);
    d.setSound(nullptr);
    d.setStore(nullptr);
    renderer_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

double Harness::time() const {
    return Director::instance().getTime();
}

// Callbacks are delivered at the time reached so far, before the tick, so the game can react
// within the same frame. A one-second video requested at 2.0 arrives in the first frame starting
// at 3.0 or later.
void Harness::frame() {
    auto& d = Director::instance();
    host_.poll(d.getTime());
    d.tick(d.getAnimationInterval());
}

double Harness::frameSeconds() const {
    return Director::instance().getAnimationInterval();
}

// Time is rounded to whole frames: at 60 frames a second, 0.5 gives 30 frames and 0.005 gives
// lround(0.3), none. It stops early once the game has ended.
void Harness::advance(double seconds) {
    auto& d = Director::instance();
    long frames = std::lround(seconds / d.getAnimationInterval());
    for (long i = 0; i < frames && !d.hasEnded(); ++i)
        frame();
}

static eng::Vec2 toView(eng::Vec2 p) {
    return Director::instance().convertToUI(p);
}

// These touch methods all use id 0, so there is one finger. touching_ changes before the event
// goes out, so code the event calls already sees the new state.
void Harness::down(eng::Vec2 p) {
    touching_ = true;
    Director::instance().events().touchBegan(0, toView(p));
}
void Harness::move(eng::Vec2 p) {
    Director::instance().events().touchMoved(0, toView(p));
}
void Harness::up(eng::Vec2 p) {
    touching_ = false;
    Director::instance().events().touchEnded(0, toView(p));
}
void Harness::cancel(eng::Vec2 p) {
    touching_ = false;
    Director::instance().events().touchCancelled(0, toView(p));
}

void Harness::tap(eng::Vec2 p) {
    ScriptCommand c{.line = 0, .verb = "tap", .nums = {p.x, p.y}, .words = {}};
    std::string err;
    runScript(*this, {c}, err);
}

void Harness::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    ScriptCommand c{
        .line = 0, .verb = "drag", .nums = {from.x, from.y, to.x, to.y, seconds}, .words = {}};
    std::string err;
    runScript(*this, {c}, err);
}

void Harness::keyBack() {
    Director::instance().events().keyPressed(eng::kKeyBack);
    Director::instance().events().keyReleased(eng::kKeyBack);
}

void Harness::background() {
    if (auto* app = shaadiApp()) app->applicationDidEnterBackground();
}
void Harness::foreground() {
    if (auto* app = shaadiApp()) app->applicationWillEnterForeground();
}

namespace {
// The comma expression assigns out and then yields true, so "false" sets out to false yet still
// reports success. Any other text, such as "True", fails and leaves out alone.
bool parseFlag(const std::string& arg, bool& out) {
    if (arg == "true" || arg == "1") return out = true, true;
    if (arg == "false" || arg == "0") return out = false, true;
    return false;
}
// The view's scale: a negative or huge one is a typo, not a layout.
bool parseRatio(const std::string& arg, float& out) {
    // strtof stops at the first character it cannot use, so end must reach the end of the text:
    // "1.5x" is refused. Empty text would pass that test, hence its own check. 0 and 100 are both
    // accepted.
    char* end = nullptr;
    out = std::strtof(arg.c_str(), &end);
    return !arg.empty() && end == arg.c_str() + arg.size() && std::isfinite(out) && out >= 0 &&
           out <= 100;
}

// The host callbacks a script can send, by name: one table for checking a
// script before it runs and for sending them.
struct FlagCallback {
    const char* name;
    void (*send)(bool);
};
const FlagCallback kFlagCallbacks[] = {
    {"rewardedClosed", callSetRewardedVideoClosed},
    {"rewardedCompleted", callSetRewardedVideoCompleted},
    {"rewardedInterstitialClosed", callSetRewardedInterstitialVideoClosed},
    {"rewardedInterstitialCompleted", callSetRewardedInterstitialVideoCompleted},
};

// Parses the callback; `send` then delivers it.
bool readHostCallback(const std::string& name, const std::string& arg,
                      std::function<void()>& send) {
    // A known name settles the matter: a bad flag fails here instead of falling through to
    // scaleView. On failure send stays as it was, so callers must check the result before calling
    // it.
    for (const FlagCallback& c : kFlagCallbacks) {
        if (name != c.name) continue;
        bool b = false;
        if (!parseFlag(arg, b)) return false;
        send = [f = c.send, b] { f(b); };
        return true;
    }
    float r = 0;
    if (name != "scaleView" || !parseRatio(arg, r)) return false;
    send = [r] { callScaleMyView(r); };
    return true;
}
}  // namespace

bool Harness::isHostCallback(const std::string& name, const std::string& arg) {
    std::function<void()> send;
    return readHostCallback(name, arg, send);
}

bool Harness::hostCallback(const std::string& name, const std::string& arg) {
    std::function<void()> send;
    if (!readHostCallback(name, arg, send)) return false;
    send();
    return true;
}

bool Harness::hostCallback(const std::string& name, const std::string& arg, std::string& error) {
    if (hostCallback(name, arg)) return true;
    error = "unknown host callback '" + name + (arg.empty() ? "" : " " + arg) + "'";
    return false;
}

bool Harness::ended() const {
    return Director::instance().hasEnded();
}

eng::Scene* Harness::scene() const {
    return Director::instance().getCurrentScene();
}
std::string Harness::sceneName() const {
    return sceneClassName(scene());
}

// Walks the tree depth first, each node before its children and children in draw order. nth is
// shared by the whole walk and drops only at a matching sprite: with nth 1, the first match lowers
// it to 0 and the second is returned.
static eng::Node* findImage(eng::Node* n, const std::string& image, int& nth) {
    if (auto* s = dynamic_cast<eng::Sprite*>(n)) {
        if (s->getTexture() == image && nth-- == 0) return s;
    }
    for (eng::Node* c : n->drawOrder())
        if (auto* f = findImage(c, image, nth)) return f;
    return nullptr;
}

eng::Node* Harness::findByImage(const std::string& image, int nth) const {
    eng::Scene* s = scene();
    return s ? findImage(s, image, nth) : nullptr;
}

static int countParticlesIn(const eng::Node* n, const std::string& file) {
    int c = 0;
    if (auto* p = dynamic_cast<const eng::ParticleSystem*>(n); p && p->getFile() == file) ++c;
    for (const eng::Node* k : n->getChildren())
        c += countParticlesIn(k, file);
    return c;
}

int Harness::countParticles(const std::string& file) const {
    eng::Scene* s = scene();
    return s ? countParticlesIn(s, file) : 0;
}

nlohmann::json Harness::dump() const {
    using nlohmann::json;
    auto& d = Director::instance();
    json j;
    j["time"] = eng::dumpRound(d.getTime());
    j["scene"] = sceneName();
    j["globals"] = globalsJson();
    j["store"] = store_->toJson();
    json audio = json::array();
    for (const auto& c : sound_->calls()) {
        json e{{"t", eng::dumpRound(c.t)}, {"op", c.op}};
        if (c.op == "music.play") {
            e["file"] = c.file;
            e["loop"] = c.loop;
        } else if (c.op == "effect.play") {
            e["file"] = c.file;
            e["loop"] = c.loop;
            e["id"] = c.id;
        } else if (c.op == "effect.stop") {
            e["id"] = c.id;
        } else if (c.op == "music.volume" || c.op == "effect.volume") {
            e["volume"] = eng::dumpFloat(c.volume);
        }
        audio.push_back(std::move(e));
    }
    j["audio"] = std::move(audio);
    json host = json::array();
    for (const auto& c : BridgeClass::calls())
        host.push_back({{"t", eng::dumpRound(c.t)}, {"method", c.method}});
    j["host"] = std::move(host);
    j["log"] = eng::Log::instance().lines();
    // Only a session long enough to outgrow a record says how much it let go.
    if (long n = eng::Log::instance().dropped()) j["logDropped"] = n;
    if (long n = sound_->dropped()) j["audioDropped"] = n;
    if (long n = BridgeClass::callsDropped()) j["hostDropped"] = n;
    j["missingAssets"] = eng::Assets::instance().misses();
    j["tree"] = eng::dumpTree(d.getCurrentScene());
    const eng::LoadedPictures pics = active_->loaded();
    const eng::LoadedSounds snd = sound_->loaded();
    j["loaded"] = {{"textures", pics.textures}, {"textureBytes", pics.textureBytes},
                   {"labels", pics.labels},     {"labelBytes", pics.labelBytes},
                   {"targets", pics.targets},   {"targetBytes", pics.targetBytes},
                   {"sounds", snd.sounds},      {"soundBytes", snd.soundBytes}};
    return j;
}

bool Harness::writeDump(const std::string& path, std::string& error) {
    const std::string text = dump().dump(2) + "\n";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // A full disk shows only at the flush or the close: check both.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The call stands left of && so that it runs even after a failed write; the fclose below
    // relies on the same order to release the file in every case.
    ok = std::fflush(f) == 0 && ok;
    int saved = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        error = "cannot write " + path + " completely: " + std::strerror(saved ? saved : errno);
        return false;
    }
    return true;
}

bool Harness::screenshot(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Input since the last frame (a move, a tap's up) has already changed the
    // scene: draw it as it stands now rather than as the last tick left it.
    if (!active_->isNull()) Director::instance().drawFrame();
    if (!active_->readFrame(w, h, rgba)) {
        error = "screenshots need --offscreen";
        return false;
    }
    eng::Image img{w, h, std::move(rgba)};
    // Alpha is every fourth byte (3, 7, 11 and so on); making it 255 keeps what the scene left
    // there from turning the picture see-through.
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return eng::writePng(path, img, error);
}
