/*
 * Sets up the nodes that span the whole frame. Layers and scenes take their size from the
 * director, so it must know the window size before one is made; a LayerColor then paints its
 * rectangle as a single quad.
 */
#include "engine/core/Layer.h"

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"
#include "engine/run/Director.h"

namespace eng {

Layer::Layer() {
    // Ignoring the anchor adds it back into the pivot, so a layer at (0, 0) covers the frame from
    // its parent's origin.
    anchor_ = {0.5f, 0.5f};
    ignoreAnchor_ = true;
    setContentSize(Director::instance().getWinSize());
}

Layer* Layer::create() {
    auto* l = make<Layer>();
    l->init();
    return l;
}

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color4B c) {
    Size s = Director::instance().getWinSize();
    return create(c, s.width, s.height);
}

LayerColor* LayerColor::create(Color4B c, float w, float h) {
    auto* l = make<LayerColor>();
    l->setContentSize({w, h});
    // draw() reads colour and opacity from the node, so the alpha becomes the node's opacity.
    l->setColor({c.r, c.g, c.b});
    l->setOpacity(c.a);
    return l;
}

void LayerColor::draw(RenderContext& ctx, const Affine& world) {
    if (opacity_ == 0) return;
    ctx.quad(world, contentSize_, 0, -1, color_, opacity_, kBlendPremultiplied);
}

void LayerColor::dumpFields(nlohmann::json& out) const {
    out["color"] = {color_.r, color_.g, color_.b};
}

Scene::Scene() {
    anchor_ = {0.5f, 0.5f};
    ignoreAnchor_ = true;
    setContentSize(Director::instance().getWinSize());
}

Scene* Scene::create() {
    return make<Scene>();
}

}  // namespace eng
