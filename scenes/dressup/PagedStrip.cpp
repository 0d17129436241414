/*
 * Hit tests entries through nested layers and hides, dims and picks arrows for paged strips; page
 * is only read here, so callers change it and then call dimArrows.
 */
#include "scenes/dressup/PagedStrip.h"

bool hitFrom(const eng::Node* space, const eng::Node* node, eng::Vec2 p) {
    if (!node) return false;
    // Parent space -> `space`, through every layer in between.
    eng::Affine up = eng::Affine::identity();
    // Outer transforms go on the left, so the nearest parent applies first; a direct child of
    // space keeps the identity.
    for (const eng::Node* q = node->getParent(); q && q != space; q = q->getParent())
        up = q->nodeToParentTransform() * up;
    return node->getBoundingBox().containsPoint(up.inverse().apply(p));
}

void PagedStrip::hideAll(const std::vector<eng::Node*>& entries) {
    for (eng::Node* e : entries) {
        if (!e) continue;
        // A grow action left running would undo the zero scale.
        e->stopAllActions();
        e->setScale(0);
    }
}

// Both arrows must be set; a single-page strip (page and lastPage 0) dims both.
void PagedStrip::dimArrows() const {
    previous->setOpacity(page == 0 ? kArrowDimmed : kArrowLit);
    next->setOpacity(page == lastPage ? kArrowDimmed : kArrowLit);
}

bool arrowTakes(const eng::Node* space, const eng::Sprite* arrow, eng::Vec2 p) {
    return arrow && arrow->getOpacity() == kArrowLit && arrow->getNumberOfRunningActions() == 0 &&
           hitFrom(space, arrow, p);
}

int PagedStrip::arrowAt(const eng::Node* space, eng::Vec2 p) const {
    if (arrowTakes(space, next, p)) return 1;
    if (arrowTakes(space, previous, p)) return -1;
    return 0;
}
