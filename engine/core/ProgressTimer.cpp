/*
 * Draws the part of a sprite's picture that matches a percentage, as one textured quad. The timer
 * holds its own reference to the sprite, which it does not add as a child, and copies the content
 * size once, on creation. draw() asks visibleRect() for the area and derives the matching part of
 * the image from it.
 */
#include "engine/core/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/media/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/run/Dump.h"

namespace eng {

ProgressTimer::ProgressTimer() {
    anchor_ = {0.5f, 0.5f};
}
ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = make<ProgressTimer>();
    if (sprite) {
        // Paired with the release() in the destructor; without it a sprite that has no parent
        // would be freed when the pool drains.
        sprite->retain();
        p->sprite_ = sprite;
        p->setContentSize(sprite->getContentSize());
    }
    return p;
}

void ProgressTimer::setPercentage(float p) {
    percent_ = std::clamp(p, 0.0f, 100.0f);
}

Rect ProgressTimer::visibleRect() const {
    // Bar: the shown fraction grows from the midpoint along the axes whose
    // change rate is 1; an axis with rate 0 is always shown whole.
    float f = percent_ / 100.0f;
    float w = contentSize_.width, h = contentSize_.height;
    // At 25 percent a rate of 1 gives 0.25. With a width of 200 and midpoint x 0.5, that shows 50
    // units starting at (200 - 50) * 0.5 = 75.
    float fx = rate_.x > 0 ? f * rate_.x + (1 - rate_.x) : 1.0f;
    float fy = rate_.y > 0 ? f * rate_.y + (1 - rate_.y) : 1.0f;
    fx = std::clamp(fx, 0.0f, 1.0f);
    fy = std::clamp(fy, 0.0f, 1.0f);
    float vw = w * fx, vh = h * fy;
    float x = (w - vw) * midpoint_.x;
    float y = (h - vh) * midpoint_.y;
    if (type_ == Type::Radial) return {0, 0, w, h};
    return {x, y, vw, vh};
}

void ProgressTimer::draw(RenderContext& ctx, const Affine& world) {
    if (!sprite_ || opacity_ == 0) return;
    Rect r = visibleRect();
    // A zero content size also ends here, before the divisions by full below.
    if (!r.hasArea()) return;
    Size full = contentSize_;
    Affine local = world * Affine{1, 0, 0, 1, r.origin.x, r.origin.y};
    // UV v runs from the image's top row, so the rectangle's y is flipped.
    Rect uv{r.origin.x / full.width, 1 - (r.origin.y + r.size.height) / full.height,
            r.size.width / full.width, r.size.height / full.height};
    ctx.quad(local, r.size, sprite_->textureId(), -1, color_, opacity_, sprite_->getBlendFunc(),
             false, false, uv);
}

void ProgressTimer::addTextures(std::vector<int>& out) const {
    if (sprite_) sprite_->addTextures(out);
}

void ProgressTimer::dumpFields(nlohmann::json& out) const {
    out["percent"] = dumpRound(static_cast<double>(percent_));
    if (sprite_) out["image"] = sprite_->getTexture();
}

}  // namespace eng
