// The paint surface of the painting scenes (haldi, mehandi, spa): a render
// target covering the design frame that holds a snapshot of the undecorated
// look. Each move of the tool erases a line of stamps from it with an eraser
// brush, so the finished look below (the reveal layer) shows through along
// the path. Progress is judged on coverage markers against the brush box,
// never on pixels: nothing reads the surface back during play.
//
// All points are in the scene layer's space (design units), which is also
// the surface's pixel space, since the surface covers the layer exactly.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace eng {
class Node;
class RenderTarget;
class Touch;
}  // namespace eng

class PaintSurface {
  public:
    // Adds the surface (frame-sized, centred, at z `surfaceZ`, empty) and the
    // brush template ("brush.png", parked at (100000, 100000), z -100, eraser
    // blend, scale `brushScale`) to `layer`, in that order.
    void create(eng::Node* layer, int surfaceZ, float brushScale);

    // One stroke segment from `prev` to `cur`, each stamp shifted by `offset`:
    // for d = |cur - prev| > 1 there are ceil(d) stamps one unit apart,
    // starting at cur + offset and walking back toward prev + offset; the
    // brush template is left at the last one. A move of d <= 1 draws nothing
    // and leaves the template where it was. All stamps go into the surface in
    // one begin/end and are rendered at once. Returns the number of stamps.
    int drawSegment(eng::Vec2 cur, eng::Vec2 prev, eng::Vec2 offset);
    // The segment of a moving touch: its previous and current location,
    // taken into the layer's space.
    int drawTouch(const eng::Touch* touch, eng::Vec2 offset);

    // Clears the surface to transparent, then draws `snapshot` into it in
    // order, each node as it is now (position, scale, opacity, picture), and
    // renders at once.
    void reset(std::span<eng::Node* const> snapshot);
    // Transparent: the whole reveal layer shows.
    void clear();

    // The coverage test: the box of one stamp at the last stamp position
    // meets the marker's box (both in the layer's space).
    bool brushMeets(const eng::Node* marker) const;

    eng::RenderTarget* target() const { return target_; }
    eng::Sprite* brush() const { return brush_; }

  private:
    void renderNow();

    eng::Node* layer_ = nullptr;
    eng::RenderTarget* target_ = nullptr;
    eng::Sprite* brush_ = nullptr;
};

// Invisible coverage markers of the haldi and mehandi scenes: "brush.png"
// sprites at opacity 0 that a pass of the brush marks by setting opacity 1.
class CoverageMarkers {
  public:
    // Creates one marker per point (each first parked at (100000, 100000),
    // then moved to its point) as children of `layer` at `z`.
    void create(eng::Node* layer, std::span<const eng::Vec2> points, int z);

    // Examines the markers in order; each unmarked one that the brush meets
    // is marked and `onMark(newCount)` is called right away, so a scene can
    // complete in the middle of a pass. Returns the number newly marked.
    template <class OnMark>
    int markUnder(const PaintSurface& surface, int& count, OnMark&& onMark) {
        int marked = 0;
        for (eng::Sprite* m : markers_) {
            if (!isMarked(m) && surface.brushMeets(m)) {
                mark(m);
                ++count;
                ++marked;
                onMark(count);
            }
        }
        return marked;
    }

    // Every marker back to unmarked.
    void reset();
    bool isMarked(int index) const { return isMarked(markers_.at(index)); }
    int size() const { return static_cast<int>(markers_.size()); }
    const std::vector<eng::Sprite*>& sprites() const { return markers_; }

  private:
    static bool isMarked(const eng::Sprite* m);
    static void mark(eng::Sprite* m);

    std::vector<eng::Sprite*> markers_;
};
