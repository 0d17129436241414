// The game as a web page: the same start-up as the headless harness (which
// it reuses) on a WebGL 1 canvas, driven by the browser's animation frames.
// The mouse and one finger are the touch, Escape / Backspace the back key, a
// hidden tab the app in the background. The game clock advances in fixed
// steps of the animation interval, as many as the wall clock owes (a few at
// most), so the game runs at its own speed on any display rate.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlRenderer.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "engine/store/KeyValueStore.h"
#include "frame/SceneRegistry.h"
#include "host/Harness.h"
#include "host/Options.h"
#include "host/web/WebSound.h"
#if __has_include("host/Autoplay.h")
#include "host/Autoplay.h"
#define SHAADI_WEB_AUTOPLAY 1
#endif

// Implemented in shaadi.js: the page around the canvas.
extern "C" {
void shaadi_page_fail(const char* message);
void shaadi_page_first_frame();
void shaadi_page_stopped();
void shaadi_page_running();
void shaadi_store_sync();
}

namespace {

using eng::Director;
using eng::Vec2;

const char* const kCanvas = "#canvas";

// What the page's frames cost, for measuring: the mean time of a game step
// (update and drawing calls, not the GPU's own work) over the last second of
// steps, the steps run and the game clock.
EM_JS(void, publish_stats, (double stepMs, double steps, double gameTime),
      { Module['shaadiStats'] = {stepMs : stepMs, steps : steps, gameTime : gameTime}; });

EM_JS(double, canvas_left, (),
      { return document.getElementById('canvas').getBoundingClientRect().left; });
EM_JS(double, canvas_top, (),
      { return document.getElementById('canvas').getBoundingClientRect().top; });

class Page {
  public:
    bool open(const RunOptions& o);
    void tick();
    void restart();

    // Input from the browser, in CSS pixels from the canvas's top left.
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    void cancel(Vec2 p);
    void keyBack();
    void visibility(bool hidden);

    // Window coordinates to the canvas's, for events outside it.
    Vec2 fromClient(long x, long y) const {
        return {static_cast<float>(static_cast<double>(x) - left_),
                static_cast<float>(static_cast<double>(y) - top_)};
    }
    bool touching() const { return touching_; }
    long touchId = -1;
    std::string dumpJson() const { return harness_ ? harness_->dump().dump() : "null"; }

  private:
    void start();
    // The canvas's CSS size and drawing-buffer size follow the page's
    // layout and device pixel ratio; the view and renderer follow them.
    bool followSize();
    void runFrames(int n);

    RunOptions opts_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<eng::GlRenderer> renderer_;
    WebSoundEngine sound_;
    std::unique_ptr<Harness> harness_;
#ifdef SHAADI_WEB_AUTOPLAY
    struct Finger : Autoplay::Finger {
        explicit Finger(Page& p) : page(p) {}
        // Design units to the canvas's CSS pixels, as a finger would touch.
        Vec2 css(Vec2 d) const { return Director::instance().getOpenGLView()->designToView(d); }
        void down(Vec2 d) override { page.down(css(d)); }
        void move(Vec2 d) override { page.move(css(d)); }
        void up(Vec2 d) override { page.up(css(d)); }
        Page& page;
    };
    std::unique_ptr<Finger> finger_;
    std::unique_ptr<Autoplay> autoplay_;
    bool autoplayTold_ = false;
#endif
    double cssW_ = 0, cssH_ = 0, ratio_ = 0, left_ = 0, top_ = 0;
    double last_ = -1, owed_ = 0;
    int storeFlushes_ = 0;
    bool touching_ = false;
    bool hidden_ = false;
    bool stopped_ = false;
    bool firstFrame_ = false;
    double stepMs_ = 0;
    long steps_ = 0;
};

Page g_page;

bool Page::followSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    if (w < 1 || h < 1) return false;
    left_ = canvas_left();
    top_ = canvas_top();
    if (w == cssW_ && h == cssH_ && ratio == ratio_) return true;
    cssW_ = w;
    cssH_ = h;
    ratio_ = ratio;
    int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
    emscripten_set_canvas_element_size(kCanvas, pw, ph);
    if (renderer_) renderer_->resize({static_cast<float>(pw), static_cast<float>(ph)});
    if (eng::View* v = Director::instance().getOpenGLView())
        v->setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    return true;
}

bool Page::open(const RunOptions& o) {
    opts_ = o;
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.alpha = false;
    a.depth = false;
    a.stencil = false;
    a.antialias = false;
    a.premultipliedAlpha = true;
    a.majorVersion = 1;
    a.minorVersion = 0;
    context_ = emscripten_webgl_create_context(kCanvas, &a);
    if (context_ <= 0) {
        shaadi_page_fail(
            "This browser cannot show the game: WebGL is not available (it may be switched off, "
            "or the graphics driver is blocked).");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    if (!followSize()) {
        cssW_ = 768;
        cssH_ = 1024;
        ratio_ = 1;
    }
    std::string err;
    renderer_ = eng::createWindowRenderer({static_cast<float>(std::lround(cssW_ * ratio_)),
                                           static_cast<float>(std::lround(cssH_ * ratio_))},
                                          err);
    if (!renderer_) {
        shaadi_page_fail(("The game cannot draw here: " + err).c_str());
        return false;
    }
    start();
    return true;
}

void Page::start() {
    HarnessOptions ho = opts_.harness;
    ho.window = {static_cast<float>(cssW_), static_cast<float>(cssH_)};
    ho.renderer = renderer_.get();
    ho.soundOut = &sound_;
    if (ho.assets.empty()) ho.assets = "/assets";
    if (ho.storePath.empty()) ho.storePath = "/persist/store.json";
    harness_.reset();
    harness_ = std::make_unique<Harness>(ho);
    storeFlushes_ = harness_->store().flushCount();
#ifdef SHAADI_WEB_AUTOPLAY
    autoplay_.reset();
    if (opts_.autoplay) {
        finger_ = std::make_unique<Finger>(*this);
        autoplay_ = std::make_unique<Autoplay>(*finger_);
        autoplayTold_ = false;
    }
#endif
    stopped_ = false;
    touching_ = false;
    touchId = -1;
    last_ = -1;
    owed_ = 0;
}

void Page::restart() {
    if (!stopped_) return;
    start();
    shaadi_page_running();
}

void Page::runFrames(int n) {
    for (int i = 0; i < n && !harness_->ended(); ++i) {
#ifdef SHAADI_WEB_AUTOPLAY
        if (autoplay_ && !autoplayTold_) {
            autoplay_->beforeFrame();
            if (autoplay_->finished() || autoplay_->stuck()) {
                autoplayTold_ = true;
                if (autoplay_->stuck())
                    std::printf("autoplay %s\n", autoplay_->error().c_str());
                else
                    std::printf("autoplay: the evening is over\n");
            }
        }
#endif
        long drawn = renderer_->stats().frames;
        double t0 = emscripten_get_now();
        harness_->frame();
        stepMs_ += emscripten_get_now() - t0;
        if (++steps_ % 60 == 0) {
            publish_stats(stepMs_ / 60.0, static_cast<double>(steps_), harness_->time());
            stepMs_ = 0;
        }
        if (!firstFrame_ && renderer_->stats().frames != drawn) {
            firstFrame_ = true;
            shaadi_page_first_frame();
        }
    }
}

void Page::tick() {
    if (stopped_ || hidden_) return;
    followSize();
    double now = emscripten_get_now() / 1000.0;
    double interval = Director::instance().getAnimationInterval();
    if (last_ < 0) {
        owed_ = interval;
    } else {
        owed_ += now - last_;
    }
    last_ = now;
    // A step when most of one is owed: a display a little faster than the
    // game then still draws every animation frame.
    int n = 0;
    while (owed_ >= 0.75 * interval && n < 4) {
        owed_ -= interval;
        ++n;
    }
    if (owed_ > interval) owed_ = 0;  // far behind: don't race to catch up
    runFrames(n);
    // The store wrote its file: copy it into the browser's storage.
    int flushes = harness_->store().flushCount();
    if (flushes != storeFlushes_) {
        storeFlushes_ = flushes;
        shaadi_store_sync();
    }
    if (harness_->ended()) {
        stopped_ = true;
        touching_ = false;
        shaadi_page_stopped();
    }
}

void Page::down(Vec2 p) {
    if (stopped_ || touching_) return;
    touching_ = true;
    Director::instance().events().touchBegan(0, p);
}
void Page::move(Vec2 p) {
    if (!touching_) return;
    Director::instance().events().touchMoved(0, p);
}
void Page::up(Vec2 p) {
    if (!touching_) return;
    touching_ = false;
    Director::instance().events().touchEnded(0, p);
}
void Page::cancel(Vec2 p) {
    if (!touching_) return;
    touching_ = false;
    Director::instance().events().touchCancelled(0, p);
}
void Page::keyBack() {
    if (!stopped_) harness_->keyBack();
}

void Page::visibility(bool hidden) {
    if (hidden == hidden_ || stopped_) return;
    hidden_ = hidden;
    if (hidden) {
        // A touch held when the tab went away never ends otherwise.
        if (touching_) cancel({0, 0});
        harness_->background();
        shaadi_store_sync();
    } else {
        harness_->foreground();
        last_ = -1;
    }
}

// --- browser events ----------------------------------------------------------

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    Vec2 p = g_page.fromClient(e->clientX, e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
        g_page.down(p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        g_page.move(p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) {
        g_page.up(p);
    }
    return EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    // One finger: the first that lands; others are ignored until it lifts.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vec2 p{static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (!g_page.touching()) {
                g_page.touchId = t.identifier;
                g_page.down(p);
            }
        } else if (t.identifier == g_page.touchId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                g_page.move(p);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
                g_page.up(p);
                g_page.touchId = -1;
            } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                g_page.cancel(p);
                g_page.touchId = -1;
            }
        }
    }
    // Handled: no emulated mouse events, no scrolling or zooming.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    std::string key = e->key;
    bool back = key == "Escape" || key == "Backspace" || key == "GoBack" || key == "BrowserBack";
    if (!back) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYUP) g_page.keyBack();
    // Backspace would otherwise navigate back in some browsers.
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    g_page.visibility(e->hidden);
    return EM_FALSE;
}

void tick() {
    g_page.tick();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void shaadi_restart() {
    g_page.restart();
}

// For tests that drive the page: the game's state as the headless dump.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shaadi_test_dump() {
    static std::string s;
    s = g_page.dumpJson();
    return s.c_str();
}

int main(int argc, char** argv) {
    RunOptions o;
    std::string err;
    bool help = false;
    if (!parseOptions(argc, argv, o, err, help) || help || o.headless) {
        if (err.empty()) err = "options for the page: see --help of the desktop game";
        shaadi_page_fail(
            ("The page's address has an option the game does not know: " + err).c_str());
        return 0;
    }
    if (!o.harness.scene.empty() && !hasScene(o.harness.scene)) {
        shaadi_page_fail(("No scene named \"" + o.harness.scene + "\".").c_str());
        return 0;
    }
    if (!g_page.open(o)) return 0;

    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    // Moves and releases outside the canvas still belong to the touch.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);

    // The first frame is drawn now, so the loading screen gives way to it
    // without waiting for the next animation frame.
    tick();
    emscripten_set_main_loop(tick, 0, false);
    return 0;
}
