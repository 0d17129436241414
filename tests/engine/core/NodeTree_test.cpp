// The tree: drawing order by z then by the order of adding, opacity clamped
// and not passed down, tags and lookups by tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/render/Renderer.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

// Records the order in which the tree draws it.
class Recorder : public eng::Node {
  public:
    Recorder(std::string name, std::vector<std::string>* out) : name_(std::move(name)), out_(out) {}
    void draw(eng::RenderContext&, const eng::Affine&) override { out_->push_back(name_); }

  private:
    std::string name_;
    // Not owned. The vector belongs to the test and must outlive the drawing of the nodes that
    // point at it.
    std::vector<std::string>* out_;
};

// Turns nodes into their names, so that a wrong order shows up as readable text in a failure.
std::vector<std::string> names(const std::vector<eng::Node*>& v) {
    std::vector<std::string> out;
    for (auto* n : v)
        out.push_back(n->getName());
    return out;
}

TEST_F(EngineTest, ChildrenAreOrderedByZThenByArrival) {
    std::vector<std::string> drawn;
    auto* root = eng::make<Recorder>("root", &drawn);
    struct Add {
        const char* name;
        int z;
    };
    // Each z occurs twice with other values between, so sorting by z alone is not enough: the two
    // nodes of one z must also keep the order in which they were added.
    for (Add a : {Add{"a", 1}, Add{"b", 0}, Add{"c", 1}, Add{"d", -1}, Add{"e", 0}, Add{"f", -1}}) {
        auto* n = eng::make<Recorder>(a.name, &drawn);
        // The constructor's name feeds only the drawing log. This one feeds names() and
        // getChildByName(), so both have to be set.
        n->setName(a.name);
        root->addChild(n, a.z);
    }
    EXPECT_EQ(names(root->sortedChildren()),
              (std::vector<std::string>{"d", "f", "b", "e", "a", "c"}));

    eng::NullRenderer null;
    eng::RenderContext ctx(null);
    root->visit(ctx, eng::Affine::identity());
    // Negative z behind the parent, the rest in front of it.
    EXPECT_EQ(drawn, (std::vector<std::string>{"d", "f", "root", "b", "e", "a", "c"}));

    // A new z re-queues the node behind the others of that z.
    root->getChildByName("a")->setLocalZOrder(0);
    // The list reads as before, yet "a" has moved: it was the first node of z 1 and is now the
    // last of z 0.
    EXPECT_EQ(names(root->sortedChildren()),
              (std::vector<std::string>{"d", "f", "b", "e", "a", "c"}));
    // "b" already has z 0. Setting the same value is not a no-op: it still sends the node behind
    // "e" and "a".
    root->getChildByName("b")->setLocalZOrder(0);
    EXPECT_EQ(names(root->sortedChildren()),
              (std::vector<std::string>{"d", "f", "e", "a", "b", "c"}));
}

TEST_F(EngineTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    std::vector<std::string> drawn;
    auto* root = eng::make<Recorder>("root", &drawn);
    auto* hidden = eng::make<Recorder>("hidden", &drawn);
    hidden->addChild(eng::make<Recorder>("under-hidden", &drawn));
    root->addChild(hidden);
    root->addChild(eng::make<Recorder>("shown", &drawn));
    // Only the parent is hidden. Its child keeps its own visible flag and must be left out because
    // the visit does not go below a hidden node.
    hidden->setVisible(false);
    eng::NullRenderer null;
    eng::RenderContext ctx(null);
    root->visit(ctx, eng::Affine::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"root", "shown"}));
}

TEST_F(EngineTest, OpacityIsClampedAndNotPassedDown) {
    struct Case {
        int set, read;
    };
    auto* parent = eng::Node::create();
    auto* child = eng::Node::create();
    parent->addChild(child);
    for (Case c : {Case{-5, 0}, Case{0, 0}, Case{128, 128}, Case{254, 254}, Case{255, 255},
                   Case{300, 255}}) {
        // Values outside 0 to 255 stop at the nearer end and do not wrap: -5 reads 0 and 300 reads
        // 255. The child is read after each change, as it must keep its own 255.
        parent->setOpacity(c.set);
        EXPECT_EQ(parent->getOpacity(), c.read) << c.set;
        EXPECT_EQ(child->getOpacity(), 255) << c.set;
    }
    layer()->addChild(parent);
    parent->setOpacity(255);
    parent->runAction(eng::act::fadeOut(0.1f));
    // The fade takes 0.1 s, which is six frames, so ten frames go past its end.
    tick(10);
    EXPECT_EQ(parent->getOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(EngineTest, TagsAndLookups) {
    auto* parent = eng::Node::create();
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    auto* c = eng::Node::create();
    EXPECT_EQ(a->getTag(), -1);
    a->setTag(7);
    parent->addChild(a);
    // The arguments after the child are z and then tag, as the two reads below confirm.
    parent->addChild(b, 3, 7);  // a second child with the same tag
    parent->addChild(c, 0, 12);
    EXPECT_EQ(b->getTag(), 7);
    EXPECT_EQ(b->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(7), a);  // the first added
    EXPECT_EQ(parent->getChildByTag(12), c);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    // An untagged node reads -1, but all three children carry a tag by now, so the lookup finds
    // none.
    EXPECT_EQ(parent->getChildByTag(-1), nullptr);

    // Only the first match goes. The other child with tag 7 stays and becomes the answer to the
    // next lookup.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), b);
    EXPECT_EQ(a->getParent(), nullptr);
    parent->removeChildByTag(99);  // nothing to remove
    EXPECT_EQ(parent->getChildren().size(), 2u);
}

TEST_F(EngineTest, ANodeHasOneParent) {
    auto* p1 = eng::Node::create();
    auto* p2 = eng::Node::create();
    auto* n = eng::Node::create();
    p1->addChild(n);
    p2->addChild(n);  // ignored: it is already placed
    // A node cannot become its own child. The call leaves the list as it was, so the count below
    // is still just n.
    p1->addChild(p1);
    EXPECT_EQ(n->getParent(), p1);
    EXPECT_TRUE(p2->getChildren().empty());
    EXPECT_EQ(p1->getChildren().size(), 1u);
}

// Leaving the scene, it takes a sibling with it (game layers do such things
// in their onExit).
class TakesASibling : public eng::Node {
  public:
    eng::Node* sibling = nullptr;
    void onExit() override {
        // The base class finishes its own exit first, and only then is the sibling taken out. That
        // changes the parent's list of children while the parent may still be working through it.
        eng::Node::onExit();
        if (sibling) sibling->removeFromParent();
    }
};

TEST_F(EngineTest, OnExitMayChangeTheTreeWhileChildrenAreRemoved) {
    // Variants 0 and 1 clear the whole parent, with the taken sibling at different places in the
    // list. Variant 2 removes only the taker, so a single removal meets the same nested change.
    for (int variant = 0; variant < 3; ++variant) {
        auto* parent = eng::Node::create();
        layer()->addChild(parent);
        std::vector<eng::Node*> plain;
        for (int i = 0; i < 4; ++i) {
            plain.push_back(eng::Node::create());
            parent->addChild(plain.back());
        }
        auto* taker = eng::make<TakesASibling>();
        taker->sibling = plain[variant];
        parent->addChild(taker);
        if (variant == 2) {
            parent->removeChild(taker);
            // Five children less the taker and the sibling it takes along leave three.
            EXPECT_EQ(parent->getChildren().size(), 3u);
        } else {
            parent->removeAllChildren();
            EXPECT_TRUE(parent->getChildren().empty());
        }
        EXPECT_EQ(taker->getParent(), nullptr);
        EXPECT_EQ(plain[static_cast<size_t>(variant)]->getParent(), nullptr);
        // The tick comes after the checks, because they still read nodes that are out of the tree
        // and such nodes may be freed with the frame.
        tick();
    }
}

TEST_F(EngineTest, RunningFollowsTheScene) {
    auto* n = eng::Node::create();
    auto* kid = eng::Node::create();
    n->addChild(kid);
    // Having a parent is not enough to run: n is not in the scene yet. Adding or removing n then
    // carries the state down to the kid.
    EXPECT_FALSE(kid->isRunning());
    layer()->addChild(n);
    EXPECT_TRUE(n->isRunning());
    EXPECT_TRUE(kid->isRunning());
    n->removeFromParent();
    EXPECT_FALSE(kid->isRunning());
}

}  // namespace
