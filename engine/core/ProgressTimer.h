// A bar-type progress timer over a sprite: shows `percentage` (0..100) of the
// sprite, growing from `midpoint` along the axes set in `barChangeRate`
// (midpoint (0, y) with rate (1, 0) grows horizontally from the left edge).
#pragma once

#include "engine/core/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    void setPercentage(float p);
    float getPercentage() const { return percent_; }
    Sprite* getSprite() const { return sprite_; }
    // The visible part of the sprite's content rectangle (content space).
    Rect visibleRect() const;

    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "ProgressTimer"; }
    void dumpFields(nlohmann::json& out) const override;
    void addTextures(std::vector<int>& out) const override;

  private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percent_ = 0;
};

}  // namespace eng
