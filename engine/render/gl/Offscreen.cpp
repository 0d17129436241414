// Offscreen rendering: an EGL context on Mesa's surfaceless platform, made
// current with no surface at all, drawing frames into a framebuffer object
// of the window size. Works without X or Wayland (CI, pixel tests,
// screenshots of headless runs).
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <stdlib.h>

#include <cstdio>
#include <mutex>

#include "engine/render/gl/GlCore.h"
#include "engine/render/gl/Text.h"

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

#if defined(__SANITIZE_ADDRESS__)
// Mesa's driver is loaded with dlopen and keeps dynamic TLS that this
// toolchain's leak checker misreads at exit (a bogus block address, then a
// crash in its tracer, in some memory layouts only). Not tracking dynamic
// TLS blocks avoids that; ASAN_OPTIONS from the environment still apply.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace eng::gl {

namespace {

std::string eglError() {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", static_cast<unsigned>(eglGetError()));
    return buf;
}

// One display for the process: initialising is costly and terminating it
// under a live context of another renderer would pull the rug.
EGLDisplay surfacelessDisplay(std::string& error) {
    static std::once_flag once;
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    std::call_once(once, [] {
        // Mesa offers ES 3.2 when 2.0 is asked; pin 2.0 so nothing newer
        // slips into the shaders or the calls.
        ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
        EGLDisplay d =
            eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY) {
            failure = "no EGL surfaceless display";
            return;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(d, &major, &minor)) {
            failure = "eglInitialize failed (" + eglError() + ")";
            return;
        }
        display = d;
    });
    if (display == EGL_NO_DISPLAY) error = failure;
    return display;
}

class OffscreenRenderer : public GlCore {
  public:
    ~OffscreenRenderer() override {
        if (context_ == EGL_NO_CONTEXT) return;
        makeCurrent();
        if (inFlight_ != EGL_NO_SYNC) eglDestroySync(display_, inFlight_);
        deleteFrame();
        releaseGl();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }

    bool create(Size pixels, std::string& error) {
        display_ = surfacelessDisplay(error);
        if (display_ == EGL_NO_DISPLAY) return false;
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            error = "EGL has no OpenGL ES";
            return false;
        }
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(display_, wanted, &config, 1, &count) || count < 1) {
            config = nullptr;  // EGL_KHR_no_config_context: any config will do
        }
        const EGLint attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, attrs);
        if (context_ == EGL_NO_CONTEXT) {
            error = "eglCreateContext failed (" + eglError() + ")";
            return false;
        }
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            error = "eglMakeCurrent without a surface failed (" + eglError() + ")";
            return false;
        }
        if (!makeFrame(pixels, error)) return false;
        return initGl(pixels, error);
    }

  protected:
    GLuint frameFramebuffer() const override { return fbo_; }
    void makeCurrent() override {
        if (eglGetCurrentContext() != context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    }
    // A window's swap waits for the display; nothing waits here, and frames
    // the driver has not drawn yet pile up with their data (gigabytes on a
    // software rasteriser over a long run). Every `syncEvery_` frames the one
    // that many frames back must be done. More than one lets Mesa's llvmpipe
    // skip the frames that a later full clear hides, which keeps long
    // headless runs quick; a phone-like run waits every frame.
    void frameSubmitted() override {
        if (++sinceSync_ < syncEvery()) return;
        sinceSync_ = 0;
        EGLSync now = eglCreateSync(display_, EGL_SYNC_FENCE, nullptr);
        if (now == EGL_NO_SYNC) {
            glFinish();
            return;
        }
        if (inFlight_ != EGL_NO_SYNC) {
            eglClientWaitSync(display_, inFlight_, EGL_SYNC_FLUSH_COMMANDS_BIT, EGL_FOREVER);
            eglDestroySync(display_, inFlight_);
        }
        inFlight_ = now;
    }
    void onResize(Size pixels) override {
        makeCurrent();
        deleteFrame();
        std::string err;
        makeFrame(pixels, err);
    }

  private:
    bool makeFrame(Size pixels, std::string& error) {
        int w = static_cast<int>(pixels.width), h = static_cast<int>(pixels.height);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "offscreen framebuffer incomplete";
            return false;
        }
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }
    void deleteFrame() {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteTextures(1, &color_);
        fbo_ = color_ = 0;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint fbo_ = 0, color_ = 0;
    EGLSync inFlight_ = EGL_NO_SYNC;
    int sinceSync_ = 0;
};

}  // namespace

}  // namespace eng::gl

namespace eng {

std::unique_ptr<GlRenderer> createOffscreenRenderer(Size pixels, std::string& error) {
    if (pixels.width < 1 || pixels.height < 1 || pixels.width > 16384 || pixels.height > 16384) {
        error = "bad offscreen size";
        return nullptr;
    }
    auto r = std::make_unique<gl::OffscreenRenderer>();
    if (!r->create(pixels, error)) return nullptr;
    text::installMeasurer();
    return r;
}

}  // namespace eng
