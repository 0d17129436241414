/*
 * Keeps a tree of nodes, each with a cached local transform, a cached draw order and a running
 * flag that spreads down to its children. Geometry setters only mark the transform stale; it is
 * rebuilt when next read. Children come in through insertChild() and leave through detachChild(),
 * which pair retain with autorelease and onEnter with onExit. Actions, timers and listeners are
 * held by the Director's managers, so cleanup() and the destructor ask those to drop them. visit()
 * draws the tree, multiplying transforms on the way down.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "engine/run/Scheduler.h"

namespace eng {

namespace {
// Shared by all nodes and only ever counted up, so of two nodes the larger number was placed
// later. It breaks ties between equal z values.
uint64_t g_arrival = 0;
}

Node::Node() {
    arrival_ = ++g_arrival;
}

Node::~Node() {
    // A node is freed only after removal, so its children are detached here
    // without touching the (already gone) parent.
    auto& d = Director::instance();
    d.actions().removeAll(this);
    d.scheduler().unscheduleAll(this);
    d.events().removeListeners(this);
    // Gives back the reference insertChild() took. The parent link is cleared first because
    // another owner may keep the child alive after this node is gone.
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::markTransformDirty() {
    transformDirty_ = true;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}
void Node::setScale(float s) {
    setScale(s, s);
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}
void Node::setRotation(float d) {
    rotation_ = d;
    markTransformDirty();
}
void Node::setIgnoreAnchorPointForPosition(bool v) {
    ignoreAnchor_ = v;
    markTransformDirty();
}
void Node::setOpacity(int o) {
    opacity_ = std::clamp(o, 0, 255);
}

Affine Node::nodeToParentTransform() const {
    // Any code that changes position, anchor, size, scale or rotation must mark the transform
    // dirty, or this returns the old matrix.
    if (!transformDirty_) return transform_;
    Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // The pivot sits at `position` for ordinary nodes, and at position + ap
    // for nodes that ignore the anchor for their position (layers).
    Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
    // Negated because y points up: at 90 degrees and scale 1, local (1, 0) maps to (0, -1), a
    // clockwise turn.
    float rad = -degToRad(rotation_);  // clockwise on screen
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Chosen so that the anchor point lands exactly on the pivot. With size 100 x 50, anchor (0.5,
    // 0.5), scale 2 and position (200, 100), ap is (50, 25) and the translation is (200 - 100, 100
    // - 50) = (100, 50), which sends (50, 25) to (200, 100).
    t.tx = pivot.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pivot.y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, since a product applies its right-hand side first:
    // local to parent, then outward to the root.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- tree -----------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z the child already has; null is tested here because localZ_ is read before
    // insertChild() can refuse it.
    addChild(child, child ? child->localZ_ : 0);
}
void Node::addChild(Node* child, int z) {
    insertChild(child, z);
}
void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    child->tag_ = tag;
    insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    // A child that already has a parent is ignored, not moved: detach it first.
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->localZ_ = z;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    orderDirty_ = true;
    // Comes last, so that onEnter() finds the child already linked to its parent and in the list.
    if (running_) child->onEnter();
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    if (parent_) {
        // Even an unchanged z moves the node behind its equals in the order: with A and B both at
        // 0, A->setLocalZOrder(0) makes A draw after B.
        arrival_ = ++g_arrival;
        parent_->orderDirty_ = true;
    }
}

std::vector<Node*> Node::sortedChildren() const {
    return drawOrder();
}

const std::vector<Node*>& Node::drawOrder() const {
    if (orderDirty_) {
        // Sorts a copy, so children_ stays in the order of insertion, which the tag and name
        // lookups follow when several children match.
        drawOrder_ = children_;
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
            return a->arrival_ < b->arrival_;
        });
        orderDirty_ = false;
    }
    return drawOrder_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::detachChild(Node* child, bool doCleanup) {
    if (!child || child->parent_ != this) return;
    // The child still has its parent during onExit() and cleanup(); the link is cut only after
    // both.
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    // onExit (game code) may have changed the children, or removed this very
    // child: look it up only now, from the back, where recent ones are.
    auto it = std::find(children_.rbegin(), children_.rend(), child);
    if (it == children_.rend()) return;
    // A reverse iterator's base() points one element past its own, so it is advanced once first:
    // for C in [A, B, C], base() alone would be the end.
    children_.erase(std::next(it).base());
    orderDirty_ = true;
    child->parent_ = nullptr;
    // Keep it alive until the end of the frame: callbacks of this frame may
    // still hold it.
    child->autorelease();
}

void Node::removeFromParent(bool doCleanup) {
    if (parent_) parent_->detachChild(this, doCleanup);
}
void Node::removeChild(Node* child, bool doCleanup) {
    detachChild(child, doCleanup);
}
void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* c = getChildByTag(tag)) detachChild(c, doCleanup);
}
void Node::removeAllChildren(bool doCleanup) {
    // Reads the list afresh on each pass, as onExit() may change it.
    while (!children_.empty())
        detachChild(children_.back(), doCleanup);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::instance().events().removeListeners(this);
    for (Node* c : children_)
        c->cleanup();
}

void Node::onEnter() {
    // Set before the children are entered: a child added from one of their onEnter() calls is then
    // entered by insertChild(), and being absent from the copy it is not entered twice.
    running_ = true;
    // Copy: onEnter of a child may add children.
    auto kids = children_;
    for (Node* c : kids)
        c->onEnter();
}

void Node::onExit() {
    running_ = false;
    auto kids = children_;
    for (Node* c : kids)
        c->onExit();
}

// --- actions / scheduler ---------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    if (!action) return nullptr;
    return Director::instance().actions().add(this, std::move(action));
}
void Node::stopAllActions() {
    Director::instance().actions().removeAll(this);
}
void Node::stopAction(Action* a) {
    Director::instance().actions().remove(this, a);
}
void Node::stopActionByTag(int tag) {
    Director::instance().actions().removeByTag(this, tag);
}
Action* Node::getActionByTag(int tag) const {
    return Director::instance().actions().getByTag(this, tag);
}
int Node::getNumberOfRunningActions() const {
    return Director::instance().actions().count(this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::instance().scheduler().scheduleOnce(this, std::move(fn), delay, key);
}
void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Director::instance().scheduler().schedule(this, std::move(fn), interval, key);
}
void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}
void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAll(this);
}
bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}
void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

// --- drawing ----------------------------------------------------------------

void Node::visit(RenderContext& ctx, const Affine& parentWorld) {
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    // Drawing runs no game code, so the kept order cannot change under us.
    const std::vector<Node*>& kids = drawOrder();
    size_t i = 0;
    // Children with negative z draw behind this node, the others over it. For z values -1, 0 and 2
    // the order is -1, the node itself, 0, 2; the index carries on from the first loop to the
    // second.
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i)
        kids[i]->visit(ctx, world);
    draw(ctx, world);
    for (; i < kids.size(); ++i)
        kids[i]->visit(ctx, world);
}

}  // namespace eng

namespace eng {

namespace {
void gatherTextures(const Node* n, std::vector<int>& out) {
    n->addTextures(out);
    for (const Node* c : n->getChildren())
        gatherTextures(c, out);
}
}  // namespace

std::vector<int> Node::textures() const {
    std::vector<int> out;
    gatherTextures(this, out);
    // unique() only drops neighbouring repeats, so the sort must come first: 3, 1, 3 becomes 1, 3.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace eng
