// The GLES 2.0 renderer: batched textured quads, framebuffer-object render
// targets, per-quad blend functions, labels through SDL2_ttf and fontconfig.
// It draws into whatever GL context is current (a window's, or an EGL
// surfaceless context for offscreen runs).
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

// A renderer with its own EGL surfaceless context drawing into an offscreen
// framebuffer of `pixels` size. nullptr (and `error`) if no context can be made.
std::unique_ptr<Renderer> createOffscreenRenderer(Size pixels, std::string& error);

// A renderer for the GL context current on this thread (the window's),
// drawing to the default framebuffer of `pixels` size.
std::unique_ptr<Renderer> createWindowRenderer(Size pixels, std::string& error);

}  // namespace eng
