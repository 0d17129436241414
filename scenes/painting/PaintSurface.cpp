/*
 * Paints by erasing: a render target holds a snapshot of the skin, and stamps with an eraser blend
 * rub it away to show what lies beneath. A touch move becomes a row of stamps, and the brush
 * template stays at the last one so that markers can be tested against it. Each drawing operation
 * is flushed at once.
 */
#include "scenes/painting/PaintSurface.h"

#include "app/Globals.h"
#include "engine/core/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"

namespace {
constexpr eng::Color4F kTransparent{0, 0, 0, 0};
}  // namespace

void PaintSurface::create(eng::Node* layer, int surfaceZ, float brushScale) {
    layer_ = layer;
    target_ =
        eng::RenderTarget::create(static_cast<int>(LP(1024, 768)), static_cast<int>(LP(768, 1024)));
    target_->setPosition(frameCentre());
    layer->addChild(target_, surfaceZ);

    // z -100 through createSprite's unsigned z, which wraps back to -100.
    brush_ = createSprite(layer, "brush.png", kParked, static_cast<unsigned>(-100), 1, 1);
    brush_->setBlendFunc(eng::kBlendEraser);
    brush_->setScale(brushScale);
}

// Stamps about one unit apart from cur back towards prev and returns the number. For d = 10.5, i
// runs from 0 to 10, giving 11 stamps. Moves of 1 or less draw nothing and leave the brush where
// it was.
int PaintSurface::drawSegment(eng::Vec2 cur, eng::Vec2 prev, eng::Vec2 offset) {
    const float d = cur.distance(prev);
    if (!(d > 1.0f)) return 0;

    // One stamp copied from the template serves the whole segment; only its
    // position changes from stamp to stamp.
    eng::Sprite* stamp = eng::Sprite::create(brush_->getTexture());
    stamp->setBlendFunc(brush_->getBlendFunc());
    stamp->setScale(brush_->getScaleX(), brush_->getScaleY());

    target_->begin();
    int stamps = 0;
    for (int i = 0; static_cast<float>(i) < d; ++i) {
        eng::Vec2 p = cur + (prev - cur) * (static_cast<float>(i) / d) + offset;
        // The template follows the stamps because brushMeets reads its box. It ends up near prev,
        // not at cur.
        brush_->setPosition(p);
        stamp->setPosition(p);
        target_->drawNode(stamp);
        ++stamps;
    }
    target_->end();
    renderNow();
    return stamps;
}

int PaintSurface::drawTouch(const eng::Touch* touch, eng::Vec2 offset) {
    eng::Vec2 cur = layer_->convertToNodeSpace(touch->getLocation());
    eng::Vec2 prev = layer_->convertToNodeSpace(touch->getPreviousLocation());
    return drawSegment(cur, prev, offset);
}

// Draws the nodes in the order given, so later ones cover earlier ones. Clearing first removes the
// old strokes.
void PaintSurface::reset(std::span<eng::Node* const> snapshot) {
    target_->clear(kTransparent);
    target_->begin();
    for (eng::Node* n : snapshot)
        target_->drawNode(n);
    target_->end();
    renderNow();
}

void PaintSurface::clear() {
    target_->clear(kTransparent);
    renderNow();
}

bool PaintSurface::brushMeets(const eng::Node* marker) const {
    return brush_->getBoundingBox().intersectsRect(marker->getBoundingBox());
}

// Does nothing without a renderer, so the surface can be driven without one.
void PaintSurface::renderNow() {
    if (eng::Renderer* r = eng::Director::instance().getRenderer()) r->flush();
}

void CoverageMarkers::create(eng::Node* layer, std::span<const eng::Vec2> points, int z) {
    markers_.clear();
    markers_.reserve(points.size());
    for (eng::Vec2 p : points) {
        eng::Sprite* m = createSprite(layer, "brush.png", kParked, static_cast<unsigned>(z), 1, 1);
        m->setOpacity(0);
        m->setPosition(p);
        markers_.push_back(m);
    }
}

// Clears the marks alone; a caller that keeps its own count has to reset that too.
void CoverageMarkers::reset() {
    for (eng::Sprite* m : markers_)
        m->setOpacity(0);
}

bool CoverageMarkers::isMarked(const eng::Sprite* m) {
    return m->getOpacity() != 0;
}

void CoverageMarkers::mark(eng::Sprite* m) {
    // Opacity 1 still looks invisible; it only records the mark.
    m->setOpacity(1);
}
