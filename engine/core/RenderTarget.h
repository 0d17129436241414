// An off-screen pixel surface the size of the design frame, placed in the
// scene as a node (anchor at its centre). Between begin() and end() any node
// can be drawn into it with its own transform and blend function; clear()
// fills it with one colour. Draws are queued: Renderer::flush() ("render now")
// executes them at once. The surface is never read back during play.
#pragma once

#include "engine/core/Node.h"

namespace eng {

class RenderTarget : public Node {
  public:
    // Width and height in pixels (= design units).
    static RenderTarget* create(int width, int height);
    RenderTarget();
    ~RenderTarget() override;

    void begin();
    // Draws `node` (and its subtree) with its own local transform as if it
    // were a child of the target's content space origin.
    void drawNode(Node* node);
    void end();
    void clear(Color4F c);
    // Begin/end with a clear, as one call.
    void beginWithClear(Color4F c);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Renderer handle (allocated on first use).
    int targetId();
    // Counters for tests and benchmarks: nodes drawn into the surface since
    // the last begin(), and in all.
    int drawsSinceBegin() const { return drawsSinceBegin_; }
    long totalDraws() const { return totalDraws_; }
    int clears() const { return clears_; }

    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "RenderTarget"; }
    void dumpFields(nlohmann::json& out) const override;

  private:
    int width_ = 0, height_ = 0;
    int id_ = -1;
    bool drawing_ = false;
    int drawsSinceBegin_ = 0;
    long totalDraws_ = 0;
    int clears_ = 0;
};

}  // namespace eng
