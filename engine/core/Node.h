// The scene-graph node: transform (position, anchor, scale, rotation),
// opacity, visibility, tag, z-order, children, and the hooks into actions,
// the scheduler and the event dispatcher. Positions are in the parent's
// space, design units; rotation is in degrees, clockwise; opacity is 0..255
// and is not passed down to children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Action;
class RenderContext;
using ActionPtr = std::unique_ptr<Action>;

class Node : public Ref {
  public:
    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;

    // --- transform -------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }

    // Normalised (0..1) point of the content that `position` names.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }

    void setScale(float s);  // both axes
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }  // the x scale, by contract
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);  // clockwise
    float getRotation() const { return rotation_; }

    // Layers name their bottom-left corner with `position` but still scale
    // and rotate about their anchor (the centre).
    void setIgnoreAnchorPointForPosition(bool v);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Transform of this node's content space into the parent's space.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box of the content rectangle in the parent's space
    // (flip does not change it).
    Rect getBoundingBox() const;
    // The same box in world (design-frame) coordinates.
    Rect getWorldBoundingBox() const;

    // --- look --------------------------------------------------------------
    void setOpacity(int o);  // clamped to 0..255
    int getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }
    // Game class name shown in the dump ("class"); empty for plain nodes.
    void setClassName(std::string n) { className_ = std::move(n); }
    const std::string& getClassName() const { return className_; }

    // --- tree --------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    // Children in drawing order: by z, then by the order they were added.
    std::vector<Node*> sortedChildren() const;
    // The same order, kept between frames for drawing (rebuilt only after a
    // child is added, removed or re-ordered). Not for walks that run game
    // code, which may change the children under it: use sortedChildren().
    const std::vector<Node*>& drawOrder() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Cleanup stops the node's actions, scheduled callbacks and listeners,
    // in its whole subtree. The node is freed at the end of the frame at the
    // earliest.
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Stops everything attached to this subtree (actions, schedules, listeners).
    void cleanup();

    // In the running scene: actions, schedules and listeners are live.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- actions -------------------------------------------------------
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(Action* a);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Top-level actions not yet finished.
    int getNumberOfRunningActions() const;

    // --- scheduler -----------------------------------------------------
    // A one-shot callback after `delay` seconds; the callback receives the
    // time that actually passed (>= delay, rounded up to whole frames).
    // Scheduling again under the same key replaces the pending one.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    // Repeating callback every `interval` seconds (0 = every frame).
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Per-frame update(dt) of this node.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- drawing and inspection ----------------------------------------
    // Draws this node (not its children) with the given world transform.
    virtual void draw(RenderContext& /*ctx*/, const Affine& /*world*/) {}
    // Draws the subtree: children with negative z first, then this node, then
    // the rest, skipping invisible nodes.
    void visit(RenderContext& ctx, const Affine& parentWorld);
    // The node's type for the dump ("Node", "Sprite", "Layer", ...).
    virtual const char* typeName() const { return "Node"; }
    // Adds type-specific fields to this node's dump object.
    virtual void dumpFields(nlohmann::json& /*out*/) const {}
    // The pictures this node itself draws (interned ids), for keeping them
    // loaded while it is in a running scene.
    virtual void addTextures(std::vector<int>& /*out*/) const {}
    // The pictures of the whole subtree, sorted, each once.
    std::vector<int> textures() const;

    uint64_t orderOfArrival() const { return arrival_; }

  protected:
    void markTransformDirty();

    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    int opacity_ = 255;
    Color3B color_ = colors::White;
    bool visible_ = true;
    int tag_ = -1;
    int localZ_ = 0;
    std::string name_;
    std::string className_;

  private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    uint64_t arrival_ = 0;
    mutable std::vector<Node*> drawOrder_;
    mutable bool orderDirty_ = true;
    bool running_ = false;
    mutable bool transformDirty_ = true;
    mutable Affine transform_;
};

}  // namespace eng
