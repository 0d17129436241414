// Paged strips of thumbnails between two arrows, as the dress-up panels and
// the invitation card use them: a page change stops and hides every entry,
// lights both arrows, dims the one at an end of the strip and lets the new
// page's entries grow. Nothing wraps around: a dimmed arrow ignores taps.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

// Opacity of a lit arrow, and of one whose end of the strip is reached.
inline constexpr int kArrowLit = 255;
inline constexpr int kArrowDimmed = 150;

// True if `node`'s box holds `p`, a point in the space of `space` (one of
// the node's ancestors), so that entries of a panel layer are hit where
// they are on screen, wherever the layer has slid to.
bool hitFrom(const eng::Node* space, const eng::Node* node, eng::Vec2 p);

// Whether `arrow` takes a tap at `p`, a point of `space`: only a lit arrow
// that is not moving does, so a dimmed or sliding one ignores the finger.
bool arrowTakes(const eng::Node* space, const eng::Sprite* arrow, eng::Vec2 p);

struct PagedStrip {
    eng::Sprite* previous = nullptr;
    eng::Sprite* next = nullptr;
    int page = 0;
    int lastPage = 0;

    // Every entry stops what it runs and hides (scale 0).
    static void hideAll(const std::vector<eng::Node*>& entries);
    // Both arrows lit, then the previous one dimmed on the first page and the
    // next one on the last.
    void dimArrows() const;

    // Which arrow under `p` (a point of `space`) may take the tap: +1 next,
    // -1 previous, 0 none. An arrow takes it only when lit and idle; the next
    // arrow is asked first.
    int arrowAt(const eng::Node* space, eng::Vec2 p) const;
};
