/*
 * Draws nodes into a surface held by the renderer and shows that surface as one quad. The first
 * targetId() call that finds a renderer creates the surface, and id_ keeps its handle until the
 * destructor gives it back. drawNode() has an effect only between begin() and end(), while clear()
 * passes the handle itself and needs no begin(). The counters also run without a renderer.
 */
#include "engine/core/RenderTarget.h"

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"
#include "engine/run/Director.h"

namespace eng {

RenderTarget::RenderTarget() {
    anchor_ = {0.5f, 0.5f};
}

RenderTarget::~RenderTarget() {
    if (id_ >= 0) {
        if (Renderer* r = Director::instance().getRenderer()) r->releaseTarget(id_);
    }
}

RenderTarget* RenderTarget::create(int w, int h) {
    auto* t = make<RenderTarget>();
    t->width_ = w;
    t->height_ = h;
    t->setContentSize({static_cast<float>(w), static_cast<float>(h)});
    return t;
}

int RenderTarget::targetId() {
    // A negative id means no surface yet. Without a renderer it stays negative, and the next call
    // tries again.
    if (id_ < 0) {
        if (Renderer* r = Director::instance().getRenderer())
            id_ = r->createTarget(width_, height_);
    }
    return id_;
}

void RenderTarget::begin() {
    drawing_ = true;
    drawsSinceBegin_ = 0;
    if (Renderer* r = Director::instance().getRenderer()) {
        int id = targetId();
        if (id >= 0) r->beginTarget(id);
    }
}

void RenderTarget::drawNode(Node* node) {
    if (!node || !drawing_) return;
    // Counted before the renderer check, so a headless run reports the same number of draws.
    ++drawsSinceBegin_;
    ++totalDraws_;
    Renderer* r = Director::instance().getRenderer();
    if (!r || r->isNull()) return;
    RenderContext ctx(*r);
    // Starting from identity leaves out the transforms of the node's parents.
    node->visit(ctx, Affine::identity());
}

void RenderTarget::end() {
    if (!drawing_) return;
    drawing_ = false;
    if (Renderer* r = Director::instance().getRenderer()) {
        // Tests id_ rather than calling targetId(), so that ending a pass does not create a
        // surface.
        if (id_ >= 0) r->endTarget();
    }
}

void RenderTarget::clear(Color4F c) {
    ++clears_;
    if (Renderer* r = Director::instance().getRenderer()) {
        int id = targetId();
        if (id >= 0) r->clearTarget(id, c);
    }
}

void RenderTarget::beginWithClear(Color4F c) {
    clear(c);
    begin();
}

void RenderTarget::draw(RenderContext& ctx, const Affine& world) {
    int id = targetId();
    if (id < 0 || opacity_ == 0) return;
    // The surface holds premultiplied pixels; v runs top-down like images,
    // so the renderer flips target textures itself.
    ctx.quad(world, contentSize_, 0, id, color_, opacity_, kBlendPremultiplied);
}

void RenderTarget::dumpFields(nlohmann::json& out) const {
    out["renderTarget"] = true;
    out["draws"] = totalDraws_;
    out["clears"] = clears_;
}

}  // namespace eng
