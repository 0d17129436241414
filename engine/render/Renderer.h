// What the core hands a renderer: quads with a texture, a blend function and
// the current target, plus labels to rasterise. A renderer batches
// consecutive quads of the same texture and blend state and never reorders
// them. Implementations: the GLES 2.0 renderer (window or offscreen) and the
// null renderer for logic runs.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/Math.h"

namespace eng {

struct Vertex {
    float x = 0, y = 0;  // design units (or target pixels inside a target)
    float u = 0, v = 0;  // texture coordinates, v = 0 at the image's top row
    uint8_t r = 255, g = 255, b = 255, a = 255;  // premultiplied
};

struct Quad {
    Vertex v[4];             // bottom-left, bottom-right, top-right, top-left
    int texture = 0;         // interned image id (Assets::textureId); 0 = plain white
    int targetTexture = -1;  // >= 0: the pixels of that render target
    BlendFunc blend = kBlendPremultiplied;
};

// What a renderer keeps in memory for drawing: decoded pictures, rasterised
// labels and render targets (bytes as uploaded, 4 a pixel).
struct LoadedPictures {
    int textures = 0;
    long long textureBytes = 0;
    int labels = 0;
    long long labelBytes = 0;
    int targets = 0;
    long long targetBytes = 0;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // A null renderer lets the director skip walking the tree for drawing.
    virtual bool isNull() const { return false; }

    // Starts a frame on the default framebuffer, projected to the design size.
    virtual void beginFrame(Size design) = 0;
    virtual void drawQuad(const Quad& q) = 0;
    // `box` is the label's content size; `opacity` 0..255.
    virtual void drawLabel(const LabelDef& def, const Affine& world, Size box, int opacity) = 0;
    virtual void endFrame() = 0;

    // Render targets (ids >= 0). Draws between begin and end go to the target,
    // projected to its pixel size, origin bottom-left.
    virtual int createTarget(int width, int height) = 0;
    virtual void releaseTarget(int id) = 0;
    virtual void beginTarget(int id) = 0;
    virtual void endTarget() = 0;
    virtual void clearTarget(int id, Color4F c) = 0;
    // Executes everything queued so far.
    virtual void flush() = 0;

    // The last finished frame as RGBA rows, top row first; false if this
    // renderer keeps no pixels.
    virtual bool readFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
        (void)width, (void)height, (void)rgba;
        return false;
    }
    // Draw calls issued in the last finished frame.
    virtual int drawCallsLastFrame() const { return 0; }

    // Pictures are loaded on their first draw and kept until the director
    // says which are still wanted; a released one loads again when drawn.
    virtual LoadedPictures loaded() const { return {}; }
    // Frees every picture whose id is not in `keep` (sorted).
    virtual void keepOnlyTextures(const std::vector<int>& keep) { (void)keep; }
    // Loads a picture now, so that its first draw does not have to.
    virtual void preloadTexture(int id) { (void)id; }
};

// What nodes draw through.
class RenderContext {
  public:
    explicit RenderContext(Renderer& r) : renderer(r) {}
    Renderer& renderer;
    // Adds a quad for the content rectangle (0,0,w,h) under `world`.
    void quad(const Affine& world, Size content, int texture, int targetTexture, Color3B color,
              int opacity, BlendFunc blend, bool flipX = false, bool flipY = false,
              Rect uvRect = Rect(0, 0, 1, 1));
};

// Draws nothing; counts what it was asked to draw.
class NullRenderer : public Renderer {
  public:
    bool isNull() const override { return true; }
    void beginFrame(Size) override {}
    void drawQuad(const Quad&) override { ++quads_; }
    void drawLabel(const LabelDef&, const Affine&, Size, int) override { ++labels_; }
    void endFrame() override {}
    int createTarget(int, int) override { return nextTarget_++; }
    void releaseTarget(int) override {}
    void beginTarget(int) override {}
    void endTarget() override {}
    void clearTarget(int, Color4F) override {}
    void flush() override { ++flushes_; }
    long quads() const { return quads_; }
    long flushes() const { return flushes_; }

  private:
    long quads_ = 0, labels_ = 0, flushes_ = 0;
    int nextTarget_ = 0;
};

}  // namespace eng
