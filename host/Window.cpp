// The desktop window: the same start-up as the headless harness (which it
// reuses), on an SDL2 window with a GLES 2.0 context. Every frame: the
// script's input for this frame (pushed as SDL events, so it takes the same
// path as the mouse), the window's events, one fixed step of the game clock
// (drawing), then the swap, paced to the animation interval. The clock never
// follows the wall clock, so a recorded session replays frame-exactly.
#include "host/Window.h"

#include <SDL.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AppDelegate.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "host/Autoplay.h"
#include "host/Harness.h"
#include "host/Script.h"
#include "host/SessionRecorder.h"
#ifdef SHAADI_HAVE_MIXER
#include "engine/media/sdl/MixerSoundEngine.h"
#endif

namespace {

using eng::Director;
using eng::Vec2;

// XDG_DATA_HOME wins over HOME, and a variable that is set but empty counts as unset. With just
// HOME=/tmp/h the result is /tmp/h/.local/share/shaadi/store.json; with neither it is an empty
// string.
std::string defaultStorePath() {
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        base = x;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        return "";
    }
    // The error-code overload keeps a directory that can't be created from throwing during
    // start-up.
    std::error_code ec;
    std::filesystem::create_directories(base + "/shaadi", ec);
    return base + "/shaadi/store.json";
}

// The portrait design frame scaled down until it fits the usable screen.
void fitToScreen(int& w, int& h) {
    // If the display can't be queried, w and h stay as they came in.
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return;
    // One factor for both sides keeps the proportions, and the 1.0 caps it so the frame is never
    // enlarged. For 768 x 1024 on a usable 1920 x 1040, the factors are 2.3 and 0.934, so 0.934
    // wins and the window becomes 718 x 957.
    double s = std::min({1.0, 0.92 * r.w / w, 0.92 * r.h / h});
    w = std::max(1, static_cast<int>(std::lround(w * s)));
    h = std::max(1, static_cast<int>(std::lround(h * s)));
}

// The window is a script's input sink: input becomes SDL events, so it takes
// the same path as the mouse.
class Window : public InputSink {
  public:
    explicit Window(const RunOptions& o) : opts_(o) {}
    // Tears down users before what they use: the autoplay refers to the finger, the harness was
    // given raw pointers to the mixer and renderer, and the renderer's GL objects need the
    // context. The null checks also cover an open() that stopped half way.
    ~Window() {
        autoplay_.reset();
        harness_.reset();
#ifdef SHAADI_HAVE_MIXER
        mixer_.reset();
#endif
        renderer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    int run();

  private:
    bool open(std::string& error);
    // Real, scripted and autoplay mouse input all take effect here, and this is also where it is
    // recorded.
    void handle(const SDL_Event& e);
    // Runs the script's steps that belong before the next frame; false on a
    // failed command.
    bool scriptBeforeFrame();

    // Queues the press only; it reaches the game when run() polls events, later in the same pass
    // of the loop.
    void down(Vec2 p) override {
        pushMouse(SDL_MOUSEBUTTONDOWN, p);
    }
    void move(Vec2 p) override {
        pushMouse(SDL_MOUSEMOTION, p);
    }
    void up(Vec2 p) override {
        pushMouse(SDL_MOUSEBUTTONUP, p);
    }
    void cancel(Vec2 p) override;
    void keyBack() override;
    void background() override {
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    }
    void foreground() override {
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    bool hostCallback(const std::string& name, const std::string& arg, std::string& error) override;
    bool writeDump(const std::string& path, std::string& error) override {
        return harness_->writeDump(path, error);
    }
    bool screenshot(const std::string& path, std::string& error) override {
        return harness_->screenshot(path, error);
    }
    bool ended() const override {
        return harness_->ended();
    }
    // SDL copies the event into its queue, so passing a local is fine; the cast is there because
    // the C signature takes a non-const pointer.
    void push(const SDL_Event& e) {
        SDL_PushEvent(const_cast<SDL_Event*>(&e));
    }
    SDL_Event mouseEvent(Uint32 type, Vec2 design) const;
    void pushMouse(Uint32 type, Vec2 design) {
        push(mouseEvent(type, design));
    }
    // The autoplay's finger: the mouse events it makes are handled at once,
    // so it sees what each touch did before its next one.
    struct MouseFinger : Autoplay::Finger {
        explicit MouseFinger(Window& w) : w(w) {}
        void down(Vec2 p) override { w.handle(w.mouseEvent(SDL_MOUSEBUTTONDOWN, p)); }
        void move(Vec2 p) override { w.handle(w.mouseEvent(SDL_MOUSEMOTION, p)); }
        void up(Vec2 p) override { w.handle(w.mouseEvent(SDL_MOUSEBUTTONUP, p)); }
        Window& w;
    };
    void autoplayFrame();
    void pushWindowEvent(Uint8 what);
    void resized();
    // Used for the recorder's coordinates; the touch dispatcher is given window coordinates
    // instead.
    Vec2 toDesign(int x, int y) const {
        return Director::instance().getOpenGLView()->viewToDesign(
            {static_cast<float>(x), static_cast<float>(y)});
    }

    // Held by reference, so the options must outlive the window.
    const RunOptions& opts_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Uint32 windowId_ = 0;
    std::unique_ptr<eng::GlRenderer> renderer_;
#ifdef SHAADI_HAVE_MIXER
    std::unique_ptr<eng::MixerSoundEngine> mixer_;
#endif
    std::unique_ptr<Harness> harness_;
    // Declared before autoplay_, which is built on a reference to it, so that it is destroyed
    // after it.
    std::unique_ptr<MouseFinger> finger_;
    std::unique_ptr<Autoplay> autoplay_;
    // Set once the autoplay has finished or got stuck; from then on it is no longer driven and its
    // message isn't printed again.
    bool autoplayTold_ = false;
    SessionRecorder recorder_;
    // Exists only when scripted_ is true, so uses of it must stay behind that flag.
    std::unique_ptr<ScriptPlayer> player_;
    bool scripted_ = false;
    bool scriptEnded_ = false;
    bool quit_ = false;
    // True between an accepted press and its release or cancel. Moves and releases outside that
    // span are dropped, as is a second press within it.
    bool mouseDown_ = false;
    // Filters repeated focus events, so background and foreground strictly alternate both in the
    // game and in the recording.
    bool background_ = false;
};

// The order is fixed: hints before SDL_Init, GL attributes before the window, the window before
// its context, the context before the renderer, and last the harness, which borrows the renderer
// and mixer. On failure the caller gets false and the destructor releases whatever was already
// created.
bool Window::open(std::string& error) {
    ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    // The click that gives the window focus is also delivered as a click, so the first touch isn't
    // lost.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("SDL_Init: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int w = static_cast<int>(opts_.harness.window.width);
    int h = static_cast<int>(opts_.harness.window.height);
    // Only a 768 x 1024 request is shrunk to the screen; any other size is used as given.
    if (opts_.harness.window == eng::Size{768, 1024}) fitToScreen(w, h);
    window_ = SDL_CreateWindow("Shaadi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return false;
    }
    windowId_ = SDL_GetWindowID(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no GLES 2.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);  // the loop paces itself to the animation interval
    int dw = 0, dh = 0;
    // The renderer works in drawable pixels, which can differ from the window units used for mouse
    // positions, so the two sizes are queried separately.
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    renderer_ = eng::createWindowRenderer({static_cast<float>(dw), static_cast<float>(dh)}, error);
    if (!renderer_) return false;

    HarnessOptions ho = opts_.harness;
    // Read back, since the window system may have granted another size than the one asked for.
    SDL_GetWindowSize(window_, &w, &h);
    ho.window = {static_cast<float>(w), static_cast<float>(h)};
    ho.renderer = renderer_.get();
    if (ho.storePath.empty()) ho.storePath = defaultStorePath();
#ifdef SHAADI_HAVE_MIXER
    std::string soundError;
    // Missing sound is reported but doesn't fail the start-up.
    mixer_ = eng::MixerSoundEngine::open(soundError);
    if (!mixer_) std::fprintf(stderr, "shaadi: no sound: %s\n", soundError.c_str());
    ho.soundOut = mixer_.get();
#endif
    harness_ = std::make_unique<Harness>(ho);
    return true;
}

void Window::resized() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // A window without area, for instance while minimised, leaves the view and renderer at their
    // last usable size.
    if (w <= 0 || h <= 0) return;
    Director::instance().getOpenGLView()->setFrameSize(
        {static_cast<float>(w), static_cast<float>(h)});
    renderer_->resize({static_cast<float>(dw), static_cast<float>(dh)});
}

void Window::handle(const SDL_Event& e) {
    auto& events = Director::instance().events();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // Window events carry the id of their window; those of another one must not close or
            // resize this one.
            if (e.window.windowID != windowId_) break;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                resized();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !background_) {
                background_ = true;
                recorder_.command("background");
                harness_->background();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && background_) {
                background_ = false;
                recorder_.command("foreground");
                harness_->foreground();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // There is a single finger, id 0: other buttons and a press during a held one are
            // ignored.
            if (e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            // Recorded in design units, so the script doesn't depend on the window's size, while
            // the dispatcher gets the raw window position.
            recorder_.point("down", toDesign(e.button.x, e.button.y));
            events.touchBegan(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (!mouseDown_) break;
            recorder_.point("move", toDesign(e.motion.x, e.motion.y));
            events.touchMoved(0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only if its press was accepted, so after a cancel the real
            // button-up does nothing.
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            recorder_.point("up", toDesign(e.button.x, e.button.y));
            events.touchEnded(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        // Acts on release, because a held key repeats its key-down events and would otherwise go
        // back several times.
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                recorder_.command("key back");
                harness_->keyBack();
            }
            break;
        }
        default:
            break;
    }
}

// The inverse of toDesign, rounded to whole window units since SDL mouse events carry integers.
// Design y grows upwards and window y downwards: in a 384 x 512 window over a 768 x 1024 design,
// (100, 200) becomes x = 50, y = 512 - 100 = 412.
SDL_Event Window::mouseEvent(Uint32 type, Vec2 design) const {
    // From the window's real size, not the view's idea of it: a view that
    // missed a resize then shows as touches in the wrong place.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    eng::Size ds = Director::instance().getWinSize();
    Vec2 v{design.x * static_cast<float>(w) / ds.width,
           static_cast<float>(h) - design.y * static_cast<float>(h) / ds.height};
    SDL_Event e{};
    e.type = type;
    int x = static_cast<int>(std::lround(v.x)), y = static_cast<int>(std::lround(v.y));
    // Motion and button data are different members of the SDL_Event union, so just the one
    // matching the type may be filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = windowId_;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = windowId_;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Called after the window's events and just before the clock step, so the touches made here count
// for the coming frame.
void Window::autoplayFrame() {
    if (!autoplay_ || autoplayTold_) return;
    autoplay_->beforeFrame();
    // The window stays open for the watcher to play on.
    if (autoplay_->finished() || autoplay_->stuck()) {
        autoplayTold_ = true;
        if (autoplay_->stuck())
            std::fprintf(stderr, "shaadi: autoplay %s\n", autoplay_->error().c_str());
        else
            std::fprintf(stderr, "shaadi: autoplay: the evening is over\n");
    }
}

void Window::pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId_;
    e.window.event = what;
    push(e);
}

void Window::cancel(Vec2 p) {
    // No mouse gesture cancels a touch: straight to the dispatcher.
    mouseDown_ = false;
    // p is already in design units and is recorded as it is; the dispatcher needs it converted to
    // window coordinates.
    recorder_.point("cancel", p);
    Director::instance().events().touchCancelled(0, Director::instance().convertToUI(p));
}

// handle() reacts to the key-up, which is also what writes "key back" to a recording; the key-down
// completes the pair a real keyboard would send.
void Window::keyBack() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId_;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    push(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    push(e);
}

// Recorded only once the harness has accepted it, so a refused callback leaves no line that would
// fail on replay. A name "x" with argument "1" is written as "host x 1".
bool Window::hostCallback(const std::string& name, const std::string& arg, std::string& error) {
    if (!harness_->hostCallback(name, arg, error)) return false;
    recorder_.command("host " + name + (arg.empty() ? "" : " " + arg));
    return true;
}

bool Window::scriptBeforeFrame() {
    if (!player_->beforeFrame(*this)) return false;
    if (player_->finished() && !scriptEnded_) {
        // The end of a script closes the window the way its close button does.
        scriptEnded_ = true;
        // This is queued before the same pass polls events, so the loop ends without running
        // another frame after the script's last one.
        pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    }
    return true;
}

// Returns 0 on success, 2 when the script can't be loaded, and 1 when start-up, recording, a
// script step or the final dump fails.
int Window::run() {
    std::vector<ScriptCommand> cmds;
    // Loaded before SDL starts, so a bad script is reported without a window appearing.
    if (!opts_.script.empty()) {
        std::string err;
        if (!loadScript(opts_.script, cmds, err)) {
            std::fprintf(stderr, "shaadi: %s\n", err.c_str());
            return 2;
        }
        scripted_ = true;
    }
    std::string err;
    if (!open(err)) {
        std::fprintf(stderr, "shaadi: %s\n", err.c_str());
        return 1;
    }
    auto& d = Director::instance();
    // The recorder turns frame counts into seconds with this interval, and the script player is
    // given the same one to turn them back.
    if (!opts_.record.empty() && !recorder_.open(opts_.record, d.getAnimationInterval())) {
        std::fprintf(stderr, "shaadi: cannot write %s\n", opts_.record.c_str());
        return 1;
    }
    if (scripted_)
        player_ = std::make_unique<ScriptPlayer>(std::move(cmds), d.getAnimationInterval());
    if (opts_.autoplay) {
        finger_ = std::make_unique<MouseFinger>(*this);
        autoplay_ = std::make_unique<Autoplay>(*finger_);
    }

    // Test hook: SHAADI_TEST_RESIZE=FRAME:WxH resizes the window as a user
    // dragging its border would, before that frame.
    long resizeAt = -1;
    int resizeW = 0, resizeH = 0;
    if (const char* r = std::getenv("SHAADI_TEST_RESIZE")) {
        // All three numbers must parse; otherwise resizeAt returns to -1, which the frame counter,
        // starting at 0, doesn't match.
        if (std::sscanf(r, "%ld:%dx%d", &resizeAt, &resizeW, &resizeH) != 3) resizeAt = -1;
    }
    long frames = 0;

    int status = 0;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    double due = now();
    while (!quit_ && !harness_->ended()) {
        // Compares before incrementing, so 0 means before the first frame: "120:600x800" resizes
        // ahead of the 121st.
        if (frames++ == resizeAt) SDL_SetWindowSize(window_, resizeW, resizeH);
        // Must come before the poll below, which delivers the events pushed here in time for this
        // frame.
        if (scripted_ && !scriptBeforeFrame()) {
            status = 1;
            break;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
        // Leaves before the clock step, so a closing window adds no further frame to the game or
        // the recording.
        if (quit_) break;
        autoplayFrame();
        long drawn = renderer_->stats().frames;
        harness_->frame();
        // Counted after this pass's input, which therefore stands before this frame in the script.
        // A press handled on the fourth pass is written after an advance of three frames, and the
        // fourth frame goes into the next advance.
        recorder_.frame();
        if (scripted_ && !player_->afterFrame(*this)) {
            status = 1;
            break;
        }
        // A paused director draws nothing: keep showing the last frame.
        if (renderer_->stats().frames != drawn) SDL_GL_SwapWindow(window_);
        // The deadline moves on by a fixed step rather than from the current time, so a slightly
        // late frame is made up by shorter waits afterwards.
        due += d.getAnimationInterval();
        double t = now();
        if (due > t) {
            // The cast drops the fraction, so 12.7 ms waits 12; waking early doesn't accumulate
            // because the deadline itself is unaffected.
            SDL_Delay(static_cast<Uint32>((due - t) * 1000.0));
        } else if (t - due > 0.25) {
            due = t;  // far behind (a slow frame, a debugger): don't race to catch up
        }
    }
    // Up to here only a failed script step sets status, so player_ is known to exist.
    if (status != 0)
        std::fprintf(stderr, "shaadi: %s: %s\n", opts_.script.c_str(), player_->error().c_str());
    // Writes the frames after the last input; without a recording it returns true at once.
    if (!recorder_.close()) {
        std::fprintf(stderr, "shaadi: cannot write %s completely\n", opts_.record.c_str());
        // An earlier failure keeps its status.
        status = status ? status : 1;
    }
    // Needs the harness still alive, so it runs here and not in the destructor; it is also written
    // after a failed script.
    if (!opts_.finalDump.empty() && !harness_->writeDump(opts_.finalDump, err)) {
        std::fprintf(stderr, "shaadi: %s\n", err.c_str());
        status = status ? status : 1;
    }
    return status;
}

}  // namespace

int runWindow(const RunOptions& options) {
    Window w(options);
    return w.run();
}
