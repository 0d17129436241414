// The GLES 2.0 renderer: batched textured quads, framebuffer-object render
// targets, per-quad blend functions, labels through SDL2_ttf and fontconfig.
// It draws into whatever GL context is current (a window's, or an EGL
// surfaceless context for offscreen runs).
//
// Batching: quads go into one client-side vertex array with a list of draw
// calls; a new call starts only when the texture or the blend state changes,
// a target switch or a full buffer (16384 quads) executes what is queued.
// Submission order is never changed. Every vertex colour and every texture is
// premultiplied, so a source factor of SRC_ALPHA (particle files) is drawn as
// ONE. Render-target textures hold the target's rows bottom-up (GL's own
// order); quads that show a target flip v themselves, here and nowhere else.
// Not implemented: radial progress timers, mipmaps, depth or stencil.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

class GlRenderer : public Renderer {
  public:
    struct Stats {
        long frames = 0;
        long drawCalls = 0;        // all draw calls since creation
        long targetDrawCalls = 0;  // those that went into render targets
        long quads = 0;            // quads drawn (skipped invisible ones excluded)
        long skippedQuads = 0;     // fully transparent quads never sent to GL
        // Pixels covered by the quads drawn, without blending and with it
        // (frame or target pixels, clipped to the frame's box).
        double opaquePixels = 0, blendedPixels = 0;
    };

    // The size in pixels of what a frame is drawn into (the window's drawable
    // or the offscreen frame). Frames are stretched from the design size.
    virtual void resize(Size pixels) = 0;
    virtual Size pixelSize() const = 0;
    // Off: every quad is its own draw call (the baseline in benchmarks).
    virtual void setBatching(bool on) = 0;
    // On (the default): a sprite's quad is shrunk to the part of its image
    // that is not fully transparent, which a software rasteriser would
    // otherwise fill for nothing. Off only to compare.
    virtual void setTrimming(bool on) = 0;
    virtual Stats stats() const = 0;
    // Offscreen only: how many frames may be submitted before one waits for
    // the driver to catch up (1: every frame, as a phone's swap does).
    virtual void setSyncEvery(int frames) = 0;
    // Waits until the GPU has executed everything submitted (for timing; the
    // offscreen driver's swap does nothing).
    virtual void finish() = 0;
};

// A renderer with its own EGL surfaceless context drawing into an offscreen
// framebuffer of `pixels` size. nullptr (and `error`) if no context can be made.
std::unique_ptr<GlRenderer> createOffscreenRenderer(Size pixels, std::string& error);

// A renderer for the GL context current on this thread (the window's),
// drawing to the default framebuffer of `pixels` size. readFrame reads the
// back buffer: call it after endFrame and before the swap.
std::unique_ptr<GlRenderer> createWindowRenderer(Size pixels, std::string& error);

}  // namespace eng
