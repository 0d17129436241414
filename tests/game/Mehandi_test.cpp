// The two mehandi scenes: drawing a design over all markers, the wash, the
// dryer, the yellow light and the nail colour, the paged panels, the locked
// designs and their video popup, and the ways out. Both scenes run every
// case unless it is one scene's own.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/core/Log.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderTarget.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "engine/store/KeyValueStore.h"
#include "host/Harness.h"
#include "scenes/painting/MehandiScene.h"
#include "tests/support/Support.h"

namespace {

using eng::Vec2;
using Tool = MehandiScene::Tool;

// What differs between the two scenes. `name` picks the scene the harness builds and also becomes
// the suffix of the test names, `level` is compared with the global `whichLevel`, `lockKey` is the
// store key that appears once the video has been watched, and `nextScene` is where the next button
// must lead.
struct SceneCase {
    const char* name;
    int level;
    const char* lockKey;
    const char* nextScene;
};

// gtest finds this overload through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would print the parameter as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

// Level 7 also selects `kHandPlaces` in the placement test; any other level gets `kLegPlaces`.
const SceneCase kHand{"HandMehandi", 7, "VideoLock_7", "LegMehandi"};
const SceneCase kLeg{"LegMehandi", 8, "VideoLock_8", "SpaView"};

// The pattern must hold exactly one integer conversion. A result longer than 127 characters would
// be cut off by `snprintf`, not overflow the buffer.
std::string numbered(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Works from the world box, so a parent's offset counts: the centre of a frame on a parked panel
// lies as far away as the panel does.
Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

// A running mehandi scene and a finger on it. Finger points are kept in the
// layer's space (where markers, drops and held tools are) and sent in
// design units.
class MehandiTest : public ::testing::TestWithParam<SceneCase> {
  protected:
    // A fatal assertion inside `start()` makes gtest skip the test body, so the tests can use
    // `scene_` without checking it.
    void SetUp() override {
        start();
        h_->advance(0.3);  // past the touch delay
    }

    // Builds a new scene from scratch and can be called again within a test. The old harness is
    // destroyed before the new one is constructed; assigning `make_unique` straight over it would
    // let both exist for a moment. `scene_` is cleared first because it points into the old one.
    void start(const std::string& storePath = "") {
        scene_ = nullptr;
        h_.reset();
        HarnessOptions o;
        o.scene = GetParam().name;
        o.storePath = storePath;
        h_ = std::make_unique<Harness>(o);
        // The layer under test is the first child of the running scene. `at(0)` throws if there is
        // no child, and a child of another type gives null, which the next line catches.
        scene_ = dynamic_cast<MehandiScene*>(h_->scene()->getChildren().at(0));
        ASSERT_NE(scene_, nullptr);
        // Every path below is computed from the pictures' own sizes.
        ASSERT_GT(scene_->surface().brush()->getContentSize().width, 0);
        ASSERT_GT(scene_->heldTool(Tool::Applicator)->getContentSize().width, 0);
        ASSERT_GT(scene_->drops()[0]->getContentSize().width, 0);
    }

    // Applied at the moment of sending, so the tests can do their arithmetic in the same space as
    // markers, drops and held tools.
    Vec2 design(Vec2 layerPoint) const { return scene_->convertToWorldSpace(layerPoint); }
    // Goes through world space, so it also works for frames nested inside a panel.
    Vec2 layerOf(const eng::Node* n) const { return scene_->convertToNodeSpace(centre(n)); }
    long draws() const { return scene_->surface().target()->totalDraws(); }
    int clears() const { return scene_->surface().target()->clears(); }

    // Tests read panel positions straight after a tap, so the default wait has to cover a full
    // slide between 0 and 1000. Tests that look at something still in motion pass a shorter time.
    void tap(const eng::Node* n, double settle = 0.6) {
        h_->tap(centre(n));
        h_->advance(settle);
    }
    // `finger_` is stored before sending because `walk()` starts from it and `up()` lifts at it. A
    // touch therefore has to begin here or through `downOn()`.
    void downAt(Vec2 layerPoint) {
        finger_ = layerPoint;
        h_->down(design(finger_));
    }
    void downOn(const eng::Node* n) { downAt(layerOf(n)); }
    void moveTo(Vec2 layerPoint) {
        finger_ = layerPoint;
        h_->move(design(finger_));
    }
    // Lifts at the last point sent, so releasing a tool adds no extra movement.
    void up() { h_->up(design(finger_)); }
    // Moves the finger to `to` in steps of at most `step` layer units;
    // stops early (returning false) once `stop` holds.
    bool walk(Vec2 to, float step, const std::function<bool()>& stop = {}) {
        // Just x is held to 1..766; y goes through unchanged, and the yellow light test depends on
        // that to leave the skin at y 1200. The distance is measured after the clamp.
        to.x = std::clamp(to.x, 1.0f, 766.0f);  // inside the window
        float d = finger_.distance(to);
        // Rounding up keeps each step within the limit: 10 units at a step of 4 give 3 moves of
        // about 3.3. The minimum of 1 still sends a move when the finger is already there and
        // avoids dividing by zero.
        int n = std::max(1, static_cast<int>(std::ceil(d / step)));
        // A copy, because `moveTo()` overwrites `finger_` on each pass and the interpolation needs
        // a fixed start.
        Vec2 from = finger_;
        for (int i = 1; i <= n; ++i) {
            moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            // Asked after the move, so the move that fulfils the condition has already been sent.
            // The finger stays down at that point. An empty `stop` tests false and the walk runs
            // to its end.
            if (stop && stop()) return false;
        }
        return true;
    }

    // The applicator's tool (the design panel comes in, design 1 chosen).
    void pickApplicator() { tap(scene_->toolFrame(Tool::Applicator)); }
    // Needs the design panel to be in. Two designs share a page, so design `i` is on page (i - 1)
    // / 2: design 4 is on page 1, design 5 on page 2. `i` must be 1 to 10, since the arrow on the
    // last page takes no tap and the loop would not end.
    void chooseDesign(int i) {
        const MehandiPanel& p = scene_->designPanel();
        while (scene_->designPage() < (i - 1) / 2)
            tap(p.next, 0.5);
        while (scene_->designPage() > (i - 1) / 2)
            tap(p.previous, 0.5);
        // Designs are numbered from 1 while the arrays start at 0.
        tap(p.frames[i - 1], 0.5);
    }
    // Leads the paste over every marker in array order, holding the
    // applicator; the finger stays down.
    bool paintOverMarkers(const std::function<bool()>& stop = {}) {
        // Touching the applicator where it rests is what takes hold of it, so it must already be
        // at its home and not hidden.
        downAt(scene_->heldTool(Tool::Applicator)->getPosition());
        // The path is shifted so that the paste meets the marker, not the finger: for a marker at
        // (100, 300) the finger goes to (125, 500).
        const Vec2 grip{25, 200};  // finger from the paste point
        for (eng::Sprite* m : scene_->markers().sprites()) {
            if (!walk(m->getPosition() + grip, 4.0f, stop)) return false;
        }
        // The last stamp of a move lies near its start: one more short move.
        return walk(finger_ + Vec2{3, 0}, 4.0f, stop);
    }
    // Picks the applicator, paints the chosen design to the end, and waits
    // for the panels and the touch hold.
    void paintDesign() {
        // With the design panel in, the applicator already waits at its home and the tool panel is
        // parked, so a tap on the tool's frame would miss. That is the case when a design is
        // painted after another has been chosen.
        if (scene_->heldTool(Tool::Applicator)->getPosition() != scene_->look().applicatorHome)
            pickApplicator();
        paintOverMarkers();
        up();
        h_->advance(1.1);
    }
    // Progress is made per move, not per second. After 120 moves the red picture stands at 240 and
    // the finished one at 15, about 2 opacity units a move, and the 121st move completes the
    // change; hence the default.
    void wash(int moves = 121) {
        downOn(scene_->toolFrame(Tool::Water));
        // Alternates between x 392 and 384, so that each move really changes the position.
        for (int k = 0; k < moves; ++k)
            moveTo({k % 2 ? 384.0f : 392.0f, 300});
        up();
    }
    // Leads the dryer from drop to drop and stops as soon as the scene reports them dried. Drop
    // positions are read as the loop reaches them, because the drops move during their cycle.
    void dry() {
        downOn(scene_->toolFrame(Tool::Dryer));
        for (eng::Sprite* d : scene_->drops()) {
            // The held dryer hangs 70 above the finger, so a finger 70 below a drop puts the
            // dryer's position on the drop itself.
            if (!walk(d->getPosition() - Vec2{0, 70}, 8.0f,
                      [&] { return scene_->driedFlag() == 1; }))
                break;
        }
        up();
    }
    // Pages are 0 and 1. Any other number would loop for ever, because the arrow at either end is
    // dimmed and no longer turns the strip.
    void toolPage(int page) {
        while (scene_->toolPage() < page)
            tap(scene_->toolNext(), 0.5);
        while (scene_->toolPage() > page)
            tap(scene_->toolPrevious(), 0.5);
    }
    // Holds the yellow light over the first marker for `seconds`.
    void holdLight(double seconds) {
        // Leaves the finger down when it returns, so the caller decides whether to lift or wander
        // off the skin. The light's frame is on the second tool page, so that has to be shown
        // first.
        toolPage(1);
        downOn(scene_->toolFrame(Tool::YellowLight));
        walk(scene_->markers().sprites()[0]->getPosition() - Vec2{0, 100}, 20.0f);
        h_->advance(seconds);
    }
    // Turns the nail strip forwards only, so the wanted colour must not lie on an earlier page
    // than the one showing. Colour 3 is on page (3 - 1) / 2 = 1. The nail panel is still in
    // afterwards.
    void colourNails(int i) {
        toolPage(1);
        tap(scene_->toolFrame(Tool::NailColour));
        while (scene_->nailPage() < (i - 1) / 2)
            tap(scene_->nailPanel().next, 0.5);
        tap(scene_->nailPanel().frames[i - 1], 0.5);
    }

    // Counts the systems attached directly to the layer at this moment, not the number ever
    // started.
    int particles(const std::string& file) const {
        int n = 0;
        for (eng::Node* c : scene_->getChildren())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c); p && p->getFile() == file) ++n;
        return n;
    }
    int plays(const std::string& file) const { return testsupport::plays(h_->sound(), file); }
    // The call list is shared by the whole process, so a test that wants an exact count calls
    // `clearCalls()` first.
    int hostCalls(const std::string& method) const {
        int n = 0;
        for (const auto& c : BridgeClass::calls())
            n += c.method == method;
        return n;
    }
    // Matches a whole log line; a longer line that merely contains the text does not count.
    bool logged(const std::string& line) const {
        const auto& lines = eng::Log::instance().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Returns numbers counted from 1. Scale 0 is how the strips hide a frame, so a frame still
    // growing already counts as shown; let the strip settle before comparing.
    std::vector<int> shownFrames(const MehandiPanel& p) const {
        std::vector<int> shown;
        for (int i = 0; i < kMehandiItems; ++i)
            if (p.frames[i]->getScale() > 0) shown.push_back(i + 1);
        return shown;
    }

    // Owns the running scene. `scene_` is borrowed from it and is valid only until the next
    // `start()`.
    std::unique_ptr<Harness> h_;
    MehandiScene* scene_ = nullptr;
    Vec2 finger_;
};

TEST_P(MehandiTest, BuiltWithEverythingWaiting) {
    const MehandiLook& look = scene_->look();
    EXPECT_EQ(whichLevel, GetParam().level);
    EXPECT_EQ(scene_->markers().size(), kMehandiPoints);
    // The painted surface lies above the skin (1) and the reveal picture (5) but below the
    // finished and red pictures (9), so either of those covers the paint once it is opaque.
    EXPECT_EQ(scene_->surface().target()->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(scene_->surface().brush()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(scene_->background()->getScaleY(), 1.27f);
    EXPECT_EQ(scene_->designNumber(), 1);
    EXPECT_EQ(scene_->reveal()->getTexture(), numbered(look.design, 1));
    for (eng::Sprite* s : {scene_->reveal(), scene_->finished(), scene_->red()})
        EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(scene_->nails()->getTexture(), numbered(look.nails, look.nailsAtStart));
    EXPECT_EQ(scene_->nails()->isVisible(), look.nailsShownAtStart);
    // Drops: beside the points on the hands, on them on the feet.
    EXPECT_EQ(scene_->drops()[0]->getPosition(), (look.points[0] + Vec2{look.dropShift, 0}));
    // Points 0 to 39 are shifted to the right and the later ones to the left, so index 81 checks
    // the other sign.
    EXPECT_EQ(scene_->drops()[81]->getPosition(), (look.points[81] - Vec2{look.dropShift, 0}));
    // Held tools begin 3000 above their home. On the hand the applicator's 3200 in the table below
    // means a home height of 200.
    for (int t = 1; t <= kMehandiTools; ++t)
        EXPECT_EQ(scene_->heldTool(t)->getPosition(), (scene_->toolHome(t) + Vec2{0, 3000})) << t;
    // Opacity 150 is the dimmed look used throughout for an icon or arrow that has nothing to
    // offer; 255 is lit.
    EXPECT_EQ(scene_->toolIcon(Tool::Dryer)->getOpacity(), 150);
    EXPECT_EQ(scene_->toolIcon(Tool::Water)->getOpacity(), 150);
    EXPECT_EQ(scene_->toolFrame(Tool::YellowLight)->getScale(), 0);
    // A panel layer at y 1000 is parked out of view, at 0 it is in place. The later tests read
    // panel state from these two values.
    EXPECT_EQ(scene_->designPanel().layer->getPositionY(), 1000);
    EXPECT_EQ(scene_->nailPanel().layer->getPositionY(), 1000);
    EXPECT_FALSE(scene_->popup().isOpen());
    // A fresh store: the even designs carry the badge, no nail colour does.
    for (int i = 1; i <= kMehandiItems; ++i) {
        EXPECT_EQ(scene_->designPanel().badges[i - 1]->getOpacity(), i % 2 ? 0 : 255) << i;
        EXPECT_EQ(scene_->nailPanel().badges[i - 1]->getOpacity(), 0) << i;
    }
    EXPECT_FALSE(h_->store().contains(GetParam().lockKey));
    // The next button pulses from the start, transparent.
    EXPECT_EQ(scene_->nextButton()->getOpacity(), 0);
    EXPECT_EQ(scene_->nextButton()->getNumberOfRunningActions(), 1);
    // The list is streamed into the message, so a failure names the pictures that did not load.
    EXPECT_TRUE(h_->dump()["missingAssets"].empty()) << h_->dump()["missingAssets"];

    // Among the z-10 nodes the frame buttons come after the panels: drawn on
    // top of them.
    std::vector<const eng::Node*> tenth;
    for (const eng::Node* c : scene_->drawOrder())
        if (c->getLocalZOrder() == 10) tenth.push_back(c);
    // Compares content as well as order: a further node at z 10 has to be added here in its
    // drawing position.
    const std::vector<const eng::Node*> want{scene_->toolPanel(),       scene_->designPanel().layer,
                                             scene_->nailPanel().layer, scene_->homeButton(),
                                             scene_->nextButton(),      scene_->cameraButton()};
    EXPECT_EQ(tenth, want);
}

// Where every picture sits at the start, scene by scene (layer points; the
// frames, arrows and close buttons in their panel, the badges on their
// thumbnail).
struct Placed {
    // The key into the name map built by the placement test; an unknown name fails there. A
    // negative x stands for the centre of the parent, which suits thumbnails whose frame size
    // comes from the picture.
    const char* node;
    const char* picture;
    float x, y;
    int z;
};

// Tools 1 and 4 share a place, as do 2 and 5, because the two tool pages use the same slots and
// scale decides which is seen. The reveal, finished and red pictures share one point so that a
// change between them does not shift the design. The camera button's 100000 puts it far outside
// any window.
const std::vector<Placed> kHandPlaces{
    {"background", "HM_bg.png", 384, 512, 0},
    {"skin0", "HM_Hand.png", 384, 320, 1},
    {"reveal", "HM_Mehandi1.png", 385, 293, 5},
    {"finished", "HM_Mehandi1.png", 385, 293, 9},
    {"red", "HM_RedMehandi1.png", 385, 293, 9},
    {"nails", "HM_Nail1.png", 384, 554, 9},
    {"tool1", "HM_penal.png", 180, 1039, 0},
    {"tool2", "HM_penal.png", 380, 1039, 0},
    {"tool3", "HM_penal.png", 580, 1039, 0},
    {"tool4", "HM_penal.png", 180, 1039, 0},
    {"tool5", "HM_penal.png", 380, 1039, 0},
    {"held1", "HM_UseTool1.png", 382, 3200, 15},
    {"held2", "HM_UseTool2.png", 409, 3934, 15},
    {"held3", "HM_UseTool3.png", 638, 3908, 15},
    {"held4", "HM_UseTool4.png", 382, 3600, 15},
    {"toolNext", "Next.png", 722, 1046, 0},
    {"toolPrevious", "Next.png", 50, 1038, 0},
    {"design1", "HM_penal.png", 260, 1039, 0},
    {"design10", "HM_penal.png", 560, 1039, 0},
    {"designThumb7", "HM_MehandiThumb7.png", -1, -1, 0},
    {"designBadge2", "video-button.png", 56, 67, 5},
    {"designNext", "Next.png", 722, 1038, 0},
    {"designPrevious", "Next.png", 50, 1038, 0},
    {"designClose", "setting_close.png", 42, 805, 0},
    {"nail2", "HM_penal.png", 560, 1039, 0},
    {"nailThumb4", "Nail_Thumb4.png", -1, -1, 0},
    {"nailBadge4", "video-button.png", 56, 67, 5},
    {"nailClose", "setting_close.png", 42, 805, 0},
    {"drop1", "Drop.png", 48, 458, 9},
    {"drop82", "Drop.png", 659, 184, 9},
    {"home", "setting_Menu.png", 364, 805, 10},
    {"next", "setting_next.png", 364, 705, 10},
    {"camera", "Setting_Camera.png", 100000, 100000, 10},
};

// The feet have a second skin picture and three overlays, which the hand table lacks. Small
// offsets also differ, such as the design close button at x 72 instead of 42, so a value cannot
// simply be copied from one table to the other.
const std::vector<Placed> kLegPlaces{
    {"background", "LM_Bg.png", 384, 512, 0},
    {"skin0", "LM_hand.png", 385, 813, 1},
    {"skin1", "LM_Leg.png", 381, 493, 1},
    {"reveal", "LM_Mehnadi1.png", 381, 504, 5},
    {"finished", "LM_Mehnadi1.png", 381, 504, 9},
    {"red", "LM_RedMehandi1.png", 381, 504, 9},
    {"nails", "LM_NailPaint0.png", 383, 146, 9},
    {"overlay0", "LM_pent.png", 381, 869, 9},
    {"overlay1", "LM_pent.png", 381, 1100, 9},
    {"overlay2", "LM_back.png", 381, 1143, 9},
    {"tool1", "HM_penal.png", 180, 1039, 0},
    {"tool5", "HM_penal.png", 380, 1039, 0},
    {"held1", "HM_UseTool1.png", 382, 3256, 15},
    {"held2", "HM_UseTool2.png", 409, 3934, 15},
    {"held3", "HM_UseTool3.png", 638, 3908, 15},
    {"held4", "HM_UseTool4.png", 382, 3600, 15},
    {"toolNext", "Next.png", 722, 1046, 0},
    {"toolPrevious", "Next.png", 50, 1038, 0},
    {"design1", "HM_penal.png", 260, 1039, 0},
    {"design10", "HM_penal.png", 560, 1039, 0},
    {"designThumb7", "LM_MehandiThumb7.png", -1, -1, 0},
    {"designBadge2", "video-button.png", 56, 70, 5},
    {"designNext", "Next.png", 722, 1038, 0},
    {"designPrevious", "Next.png", 50, 1038, 0},
    {"designClose", "setting_close.png", 72, 805, 0},
    {"nail2", "HM_penal.png", 560, 1039, 0},
    {"nailThumb4", "LM_NailThumb4.png", -1, -1, 0},
    {"nailClose", "setting_close.png", 42, 805, 0},
    {"drop1", "Drop.png", 178, 693, 9},
    {"drop82", "Drop.png", 472, 300, 9},
    {"home", "setting_Menu.png", 364, 805, 10},
    {"next", "setting_next.png", 668, 805, 10},
    {"camera", "Setting_Camera.png", 100000, 100000, 10},
};

TEST_P(MehandiTest, EveryPictureInItsPlace) {
    const MehandiScene& s = *scene_;
    const MehandiPanel& d = s.designPanel();
    const MehandiPanel& n = s.nailPanel();
    // Holds names for both scenes; just the rows of the chosen table are looked up.
    std::map<std::string, const eng::Sprite*> nodes{
        {"background", s.background()},
        {"reveal", s.reveal()},
        {"finished", s.finished()},
        {"red", s.red()},
        {"nails", s.nails()},
        {"toolNext", s.toolNext()},
        {"toolPrevious", s.toolPrevious()},
        {"design1", d.frames[0]},
        {"design10", d.frames[9]},
        {"designThumb7", d.thumbs[6]},
        {"designBadge2", d.badges[1]},
        {"designNext", d.next},
        {"designPrevious", d.previous},
        {"designClose", d.close},
        {"nail2", n.frames[1]},
        {"nailThumb4", n.thumbs[3]},
        {"nailBadge4", n.badges[3]},
        {"nailClose", n.close},
        {"drop1", s.drops()[0]},
        {"drop82", s.drops()[81]},
        {"home", s.homeButton()},
        {"next", s.nextButton()},
        {"camera", s.cameraButton()},
    };
    // Names are made from the actual counts, so a table row for a missing skin or overlay fails
    // the lookup below instead of reading past the end.
    for (size_t i = 0; i < s.skin().size(); ++i)
        nodes["skin" + std::to_string(i)] = s.skin()[i];
    for (size_t i = 0; i < s.overlays().size(); ++i)
        nodes["overlay" + std::to_string(i)] = s.overlays()[i];
    for (int t = 1; t <= kMehandiTools; ++t) {
        nodes["tool" + std::to_string(t)] = s.toolFrame(t);
        nodes["held" + std::to_string(t)] = s.heldTool(t);
    }
    const auto& places = GetParam().level == 7 ? kHandPlaces : kLegPlaces;
    for (const Placed& p : places) {
        SCOPED_TRACE(p.node);
        // Has to come before the `nodes[...]` access, which would insert a null pointer for an
        // unknown name and crash on the next line.
        ASSERT_TRUE(nodes.count(p.node));
        const eng::Sprite* sp = nodes[p.node];
        EXPECT_EQ(sp->getTexture(), p.picture);
        // Thumbnails sit at their frame's centre.
        const Vec2 at = p.x < 0 ? Vec2{sp->getParent()->getContentSize().width / 2,
                                       sp->getParent()->getContentSize().height / 2}
                                : Vec2{p.x, p.y};
        EXPECT_EQ(sp->getPosition(), at);
        EXPECT_EQ(sp->getLocalZOrder(), p.z);
    }
    EXPECT_FLOAT_EQ(s.heldTool(Tool::Applicator)->getRotation(), -35);
    // The back arrows use the same `Next.png` as the forward ones, so the mirroring is what makes
    // them point the other way.
    EXPECT_TRUE(s.toolPrevious()->isFlippedX());
    EXPECT_TRUE(d.previous->isFlippedX());
    EXPECT_TRUE(n.previous->isFlippedX());
    EXPECT_EQ(s.toolPrevious()->getOpacity(), 150);
    EXPECT_EQ(d.previous->getOpacity(), 150);
    // The strip opens on page 0, which shows designs 1 and 2 and keeps the other eight at scale 0.
    for (int i = 1; i <= kMehandiItems; ++i)
        EXPECT_EQ(d.frames[i - 1]->getScale(), i <= 2 ? 1 : 0) << i;
    if (GetParam().level == 8) {
        // Overlays 0 and 1 are the same picture, the upper one turned upside down.
        EXPECT_FALSE(s.overlays()[0]->isFlippedY());
        EXPECT_TRUE(s.overlays()[1]->isFlippedY());
        EXPECT_FLOAT_EQ(s.overlays()[2]->getScaleY(), 7.1f);
    }
    // The particle systems and the popup, stopped or hidden.
    EXPECT_EQ(s.dryerAir()->getLocalZOrder(), 16);
    EXPECT_FLOAT_EQ(s.dryerAir()->getScaleX(), -1);
    EXPECT_EQ(s.waterSpray()->getLocalZOrder(), 19);
    EXPECT_EQ(s.yellowLight()->getLocalZOrder(), 9);
    for (const eng::ParticleSystem* ps : {s.dryerAir(), s.waterSpray(), s.yellowLight()})
        EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(s.popup().layer->getLocalZOrder(), 20);
}

// Runs the steps in their working order: paint, wash, dry, light, nails. The next button must stay
// away until the last of them, so the checks between steps matter as much as those at the end.
TEST_P(MehandiTest, TheWholeCeremonyShowsTheNextButtonOnceAndLeadsOn) {
    // Not a button yet.
    tap(scene_->nextButton(), 0.1);
    // A running action on the home button is the sign of the leave sequence; after the real tap
    // further down the same count is 1.
    EXPECT_EQ(scene_->homeButton()->getNumberOfRunningActions(), 0);

    paintDesign();
    EXPECT_EQ(scene_->markerCount(), kMehandiPoints);
    for (int i = 0; i < kMehandiPoints; ++i)
        EXPECT_TRUE(scene_->markers().isMarked(i)) << i;
    // Completion swaps the painted surface for the finished picture, lights the water icon, hides
    // the applicator and brings the tool panel back in place of the design panel.
    EXPECT_EQ(scene_->finished()->getOpacity(), 255);
    EXPECT_EQ(scene_->toolIcon(Tool::Water)->getOpacity(), 255);
    EXPECT_EQ(scene_->heldTool(Tool::Applicator)->getPosition(), scene_->applicatorHidden());
    EXPECT_EQ(scene_->toolPanel()->getPositionY(), 0);
    EXPECT_EQ(scene_->designPanel().layer->getPositionY(), 1000);
    EXPECT_EQ(particles("ToolCompleteParticle.plist"), 1);
    // `flowerFall_Main1.plist` belongs to the appearance of the next button, so none may exist
    // while steps are still open.
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 0);

    wash(120);  // one short of washed
    EXPECT_EQ(scene_->finished()->getOpacity(), 15);
    EXPECT_EQ(scene_->red()->getOpacity(), 240);
    EXPECT_EQ(scene_->drops()[0]->getOpacity(), 0);
    // A second touch with a single move finishes the wash, which shows that the progress survives
    // lifting the finger.
    wash(1);
    EXPECT_EQ(scene_->finished()->getOpacity(), 0);
    EXPECT_EQ(scene_->red()->getOpacity(), 255);
    for (eng::Sprite* d : scene_->drops()) {
        EXPECT_EQ(d->getOpacity(), 255);
        EXPECT_EQ(d->getNumberOfRunningActions(), 1);
    }
    EXPECT_EQ(scene_->toolIcon(Tool::Water)->getOpacity(), 150);
    EXPECT_EQ(scene_->toolIcon(Tool::Dryer)->getOpacity(), 255);
    EXPECT_FALSE(scene_->waterSpray()->isEmitting());
    EXPECT_GE(plays("shower.mp3"), 1);

    h_->advance(0.5);
    dry();
    EXPECT_EQ(scene_->driedFlag(), 1);
    for (eng::Sprite* d : scene_->drops())
        EXPECT_EQ(d->getOpacity(), 0);
    EXPECT_EQ(scene_->toolIcon(Tool::Dryer)->getOpacity(), 150);
    EXPECT_FALSE(scene_->dryerAir()->isEmitting());
    EXPECT_EQ(scene_->currentTool(), Tool::None);

    // A tenth of a second beyond the hold, so the completion has certainly fired before the finger
    // lifts.
    holdLight(scene_->look().yellowLightHold + 0.1);
    up();
    // Tag 1 on a tool's frame records that the step is done; the nail colour uses the same mark
    // below.
    EXPECT_EQ(scene_->toolFrame(Tool::YellowLight)->getTag(), 1);
    EXPECT_EQ(scene_->nextButton()->getOpacity(), 0);  // the nails are still bare

    colourNails(3);
    EXPECT_EQ(scene_->nails()->getTexture(), numbered(scene_->look().nails, 3));
    EXPECT_TRUE(scene_->nails()->isVisible());
    EXPECT_EQ(scene_->toolFrame(Tool::NailColour)->getTag(), 1);
    // Shown at the touch end of the nail tap.
    EXPECT_EQ(scene_->nextButton()->getOpacity(), 255);
    EXPECT_EQ(scene_->getTag(), 2);
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 1);

    // Once: another colour does not celebrate again.
    tap(scene_->nailPanel().frames[2], 0.5);
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 1);

    // Clears earlier host calls so that the count after leaving covers the leave sequence alone.
    BridgeClass::clearCalls();
    // Compared as a difference, so plays from earlier in the test do not matter.
    const int nextSounds = plays("next level.mp3");
    tap(scene_->nextButton(), 0.1);
    EXPECT_EQ(plays("next level.mp3"), nextSounds + 1);
    EXPECT_EQ(scene_->homeButton()->getNumberOfRunningActions(), 1);  // the leave sequence
    EXPECT_FALSE(scene_->touchListener()->isEnabled());
    // The leave sequence ends just before this. In the home button test the hand is still in its
    // scene after 6.9 s and gone at 7.1 s.
    h_->advance(7.1);
    EXPECT_EQ(hostCalls("ShowInterstitialAd"), 1);
    EXPECT_EQ(h_->sceneName(), GetParam().nextScene);
}

TEST_P(MehandiTest, TheFirstApplicatorComesWithDesignOneReady) {
    pickApplicator();
    EXPECT_EQ(scene_->currentTool(), Tool::None);  // the tap's touch end put it down
    EXPECT_EQ(scene_->heldTool(Tool::Applicator)->getPosition(), scene_->look().applicatorHome);
    EXPECT_EQ(scene_->designPanel().layer->getPositionY(), 0);
    EXPECT_EQ(scene_->toolPanel()->getPositionY(), 1000);
    // Bringing in the applicator does not touch the surface. The first clear belongs to the moment
    // it is gripped, checked below.
    EXPECT_EQ(clears(), 0);

    downAt(scene_->heldTool(Tool::Applicator)->getPosition());
    EXPECT_EQ(scene_->currentTool(), Tool::Applicator);
    EXPECT_TRUE(scene_->applicatorHeld());
    EXPECT_EQ(scene_->lastDrawnDesign(), 1);
    EXPECT_EQ(scene_->reveal()->getOpacity(), 255);
    EXPECT_EQ(scene_->reveal()->getTexture(), numbered(scene_->look().design, 1));
    EXPECT_EQ(clears(), 1);
    // The snapshot taken at the grip draws one picture more than there are skin pictures: 2 for
    // the hand with its single skin, 3 for the feet with two.
    EXPECT_EQ(scene_->surface().target()->drawsSinceBegin(),
              1 + static_cast<long>(scene_->look().skin.size()));
    walk(finger_ + Vec2{0, 40}, 4.0f);
    // More than the 3 draws of the larger snapshot, so the walk itself must have stamped paste in
    // either scene.
    EXPECT_GT(draws(), 3);
    // The held applicator hangs 80 below the finger. The tolerance absorbs rounding from
    // converting the point to design units and back.
    EXPECT_LT(scene_->heldTool(Tool::Applicator)->getPosition().distance(finger_ + Vec2{0, -80}),
              1e-3f);
    EXPECT_EQ(plays("Rub Sound3.mp3"), 1);  // one per 0.68 s
}

TEST_P(MehandiTest, LiftingWhileDrawingKeepsThePaintAndTheCount) {
    pickApplicator();
    // A false result proves that the condition ended the walk with the path unfinished. One move
    // may mark several points, hence `>=` here and the actual count read on the next line.
    ASSERT_FALSE(paintOverMarkers([&] { return scene_->markerCount() >= 40; }));
    const int count = scene_->markerCount();
    up();
    EXPECT_EQ(scene_->markerCount(), count);
    EXPECT_FALSE(scene_->applicatorHeld());
    EXPECT_EQ(scene_->currentTool(), Tool::None);
    // The design panel is in: the applicator waits at its home.
    EXPECT_EQ(scene_->heldTool(Tool::Applicator)->getPosition(), scene_->look().applicatorHome);

    // Picking it up again takes no fresh snapshot, and the rest completes.
    const int cleared = clears();
    // Goes over the same path from the first marker. Points that are already marked must not be
    // counted twice, or the design would complete too early.
    paintOverMarkers();
    EXPECT_EQ(clears(), cleared + 1);  // only the completion's reset
    EXPECT_EQ(scene_->finished()->getOpacity(), 255);
}

TEST_P(MehandiTest, ChoosingADesignStartsItOver) {
    paintDesign();
    wash();
    ASSERT_EQ(scene_->red()->getOpacity(), 255);
    // Moves the drops away from their spots, so that the position check at the end of the test
    // proves a real reset.
    h_->advance(1.5);  // the drops fall in their cycle

    pickApplicator();
    chooseDesign(5);
    const MehandiLook& look = scene_->look();
    EXPECT_EQ(scene_->designNumber(), 5);
    EXPECT_EQ(scene_->designPage(), 2);
    EXPECT_EQ(scene_->reveal()->getTexture(), numbered(look.design, 5));
    EXPECT_EQ(scene_->finished()->getTexture(), numbered(look.design, 5));
    EXPECT_EQ(scene_->red()->getTexture(), numbered(look.redDesign, 5));
    // Choosing a design takes back the finished and washed states, the marks and the drops,
    // including their running cycles; an action left running would go on moving a hidden drop.
    EXPECT_EQ(scene_->finished()->getOpacity(), 0);
    EXPECT_EQ(scene_->red()->getOpacity(), 0);
    EXPECT_EQ(scene_->markerCount(), 0);
    for (int i = 0; i < kMehandiPoints; ++i) {
        EXPECT_FALSE(scene_->markers().isMarked(i));
        EXPECT_EQ(scene_->drops()[i]->getOpacity(), 0);
        EXPECT_EQ(scene_->drops()[i]->getNumberOfRunningActions(), 0);
    }
    EXPECT_FALSE(scene_->popup().isOpen());  // odd designs are free
    EXPECT_EQ(scene_->heldTool(Tool::Applicator)->getPosition(), look.applicatorHome);

    downAt(scene_->heldTool(Tool::Applicator)->getPosition());
    // The number follows at the grip, not at the choice, because that is when the new surface is
    // prepared.
    EXPECT_EQ(scene_->lastDrawnDesign(), 5);
    up();

    // Painted and washed again, every drop starts its cycle on its own spot,
    // however far the last cycle had taken it.
    paintDesign();
    wash();
    ASSERT_EQ(scene_->red()->getOpacity(), 255);
    for (int i = 0; i < kMehandiPoints; ++i) {
        const Vec2 p = look.points[i];
        // Same rule as at construction: the first 40 drops sit to the right of their point, the
        // others to the left. Positions are read before any further `advance()`, so the new cycle
        // has not yet moved them.
        const Vec2 spot{i < 40 ? p.x + look.dropShift : p.x - look.dropShift, p.y};
        EXPECT_EQ(scene_->drops()[i]->getPosition(), spot) << i;
    }
}

TEST_P(MehandiTest, ClosingTheDesignPanelPutsTheApplicatorAway) {
    pickApplicator();
    tap(scene_->designPanel().close);
    // Zero stands for no design chosen, and it decides whether the applicator appears the next
    // time its tool is picked.
    EXPECT_EQ(scene_->designNumber(), 0);
    EXPECT_EQ(scene_->heldTool(Tool::Applicator)->getPosition(), scene_->applicatorHidden());
    EXPECT_EQ(scene_->toolPanel()->getPositionY(), 0);
    EXPECT_EQ(scene_->designPanel().layer->getPositionY(), 1000);

    // There is no design 0: the surface is reset, the reveal keeps its picture.
    scene_->reSetDraw();
    EXPECT_EQ(scene_->reveal()->getTexture(), numbered(scene_->look().design, 1));
    // An empty list shows that no picture numbered 0 was requested.
    EXPECT_TRUE(h_->dump()["missingAssets"].empty());

    // The tool again: the applicator stays away until a design is chosen.
    pickApplicator();
    // Unlike the first pick in a fresh scene, where design 1 is already set, the number is now 0
    // and there is nothing to draw.
    EXPECT_EQ(scene_->heldTool(Tool::Applicator)->getPosition(), scene_->applicatorHidden());
    chooseDesign(3);
    EXPECT_EQ(scene_->heldTool(Tool::Applicator)->getPosition(), scene_->look().applicatorHome);
}

TEST_P(MehandiTest, TheDesignStripPagesInPairsWithoutWrapping) {
    pickApplicator();
    const MehandiPanel& p = scene_->designPanel();
    EXPECT_TRUE(logged("Mnextprevious0"));
    // Ten designs in pairs make pages 0 to 4; page 4 shows 9 and 10. The log line is checked on
    // each page as well.
    for (int page = 0; page <= 4; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(scene_->designPage(), page);
        EXPECT_EQ(shownFrames(p), (std::vector<int>{2 * page + 1, 2 * page + 2}));
        EXPECT_EQ(p.next->getOpacity(), page == 4 ? 150 : 255);
        EXPECT_EQ(p.previous->getOpacity(), page == 0 ? 150 : 255);
        EXPECT_TRUE(logged("Mnextprevious" + std::to_string(page)));
        // On the last round this taps the arrow that is already dimmed, which the checks after the
        // loop rely on.
        tap(p.next, 0.5);
    }
    // The dimmed arrow takes no tap.
    EXPECT_EQ(scene_->designPage(), 4);
    // No bounce either: a refused tap leaves the arrow without any action.
    EXPECT_EQ(p.next->getNumberOfRunningActions(), 0);

    tap(p.previous, 0.5);
    EXPECT_EQ(scene_->designPage(), 3);
    EXPECT_EQ(shownFrames(p), (std::vector<int>{7, 8}));

    // A frame still popping in ignores the tap.
    h_->tap(centre(p.next));
    h_->advance(0.45);  // the arrow's bounce is over, frames 9 and 10 are up
    // Going back to page 3 and waiting just 0.1 s catches frames 7 and 8 while they are still
    // growing.
    h_->tap(centre(p.previous));
    h_->advance(0.1);
    // These two preconditions keep the test from passing for the wrong reason, such as a page that
    // did not turn or a frame that had already settled.
    ASSERT_EQ(scene_->designPage(), 3);
    ASSERT_GT(p.frames[6]->getNumberOfRunningActions(), 0);
    h_->tap(centre(p.frames[6]));
    // Still the design set at the start; a tap that counted would have made it 7.
    EXPECT_EQ(scene_->designNumber(), 1);
}

TEST_P(MehandiTest, TheToolStripHasTwoPages) {
    toolPage(1);
    EXPECT_EQ(scene_->toolFrame(Tool::Applicator)->getScale(), 0);
    EXPECT_EQ(scene_->toolFrame(Tool::YellowLight)->getScale(), 1);
    EXPECT_EQ(scene_->toolFrame(Tool::NailColour)->getScale(), 1);
    EXPECT_EQ(scene_->toolNext()->getOpacity(), 150);
    EXPECT_EQ(scene_->toolPrevious()->getOpacity(), 255);
    // One more tap on the dimmed arrow: the strip must stay on page 1 and not wrap round.
    tap(scene_->toolNext(), 0.5);
    EXPECT_EQ(scene_->toolPage(), 1);

    toolPage(0);
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(scene_->toolFrame(t)->getScale(), 1) << t;
    EXPECT_EQ(scene_->toolFrame(Tool::YellowLight)->getScale(), 0);
    EXPECT_EQ(scene_->toolPrevious()->getOpacity(), 150);

    toolPage(1);
    tap(scene_->toolFrame(Tool::NailColour));
    EXPECT_EQ(scene_->nailPanel().layer->getPositionY(), 0);
    EXPECT_EQ(shownFrames(scene_->nailPanel()), (std::vector<int>{1, 2}));
    tap(scene_->nailPanel().next, 0.5);
    EXPECT_EQ(scene_->nailPage(), 1);
    EXPECT_EQ(shownFrames(scene_->nailPanel()), (std::vector<int>{3, 4}));
    tap(scene_->nailPanel().close);
    EXPECT_EQ(scene_->toolPanel()->getPositionY(), 0);
    EXPECT_EQ(scene_->nailPanel().layer->getPositionY(), 1000);
    // The frame keeps its initial tag, so opening and closing the nail panel does not count as the
    // step done.
    EXPECT_EQ(scene_->toolFrame(Tool::NailColour)->getTag(), -1);  // nothing chosen
}

TEST_P(MehandiTest, ALockedDesignOpensThePopupYetIsChosen) {
    pickApplicator();
    chooseDesign(2);
    EXPECT_TRUE(scene_->popup().isShown());
    EXPECT_EQ(scene_->designNumber(), 2);
    EXPECT_EQ(scene_->reveal()->getTexture(), numbered(scene_->look().design, 2));

    // The popup takes every touch: the applicator stays put.
    downAt(scene_->heldTool(Tool::Applicator)->getPosition());
    up();
    // Zero because no design has been gripped in this run; the touch went to the popup.
    EXPECT_EQ(scene_->lastDrawnDesign(), 0);
    EXPECT_TRUE(scene_->popup().isShown());

    // Dismissed: the lock stays, the design is usable.
    tap(scene_->popup().dismissButton, 0.5);
    EXPECT_FALSE(scene_->popup().isOpen());
    // Dismissing writes nothing to the store, so the badge stays and the popup returns the next
    // time this design is chosen.
    EXPECT_FALSE(h_->store().contains(GetParam().lockKey));
    EXPECT_EQ(scene_->designPanel().badges[1]->getOpacity(), 255);
    downAt(scene_->heldTool(Tool::Applicator)->getPosition());
    EXPECT_EQ(scene_->lastDrawnDesign(), 2);
    up();

    // Chosen again and watched: unlocked at once.
    BridgeClass::clearCalls();
    tap(scene_->designPanel().frames[1], 0.5);
    ASSERT_TRUE(scene_->popup().isShown());
    tap(scene_->popup().watchButton, 0.5);
    EXPECT_FALSE(scene_->popup().isOpen());
    EXPECT_EQ(hostCalls("ShowRewardedVideo"), 1);
    // The key is written within the half second after the tap, without a scene change or restart.
    EXPECT_TRUE(h_->store().getBoolForKey(GetParam().lockKey));
    // One key covers the whole strip: unlocking through design 2 clears the badges of the others
    // too.
    for (eng::Sprite* b : scene_->designPanel().badges)
        EXPECT_EQ(b->getOpacity(), 0);
    tap(scene_->designPanel().frames[1], 0.5);
    EXPECT_FALSE(scene_->popup().isOpen());
}

TEST_P(MehandiTest, AnUnlockLastsIntoTheNextRun) {
    // `mkdtemp` replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal. A directory of its own keeps the store apart from other runs.
    char tmpl[] = "/tmp/mehandi-store-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string store = dir + "/store.json";
    start(store);
    h_->advance(0.3);
    pickApplicator();
    chooseDesign(4);
    tap(scene_->popup().watchButton, 0.5);
    ASSERT_TRUE(h_->store().getBoolForKey(GetParam().lockKey));

    // The first harness is gone before the second opens the same file, so only what was really
    // written to disk can carry the unlock over.
    start(store);
    h_->advance(0.3);
    for (eng::Sprite* b : scene_->designPanel().badges)
        EXPECT_EQ(b->getOpacity(), 0);
    pickApplicator();
    chooseDesign(4);
    EXPECT_FALSE(scene_->popup().isOpen());
    EXPECT_EQ(scene_->designNumber(), 4);
}

TEST_P(MehandiTest, TheYellowLightNeedsItsWholeHoldOverTheSkin) {
    // Times are taken as fractions of the scene's own hold, so the test follows if that value
    // changes.
    const double hold = scene_->look().yellowLightHold;
    // Moved off the skin short of the hold: cancelled.
    holdLight(hold * 0.75);
    EXPECT_TRUE(scene_->yellowLight()->isEmitting());
    // The target lies above the skin. Leaving with a quarter of the hold still to go must drop the
    // pending completion.
    walk({384, 1200}, 40.0f);
    // A full hold more than covers the missing quarter, so a completion that had not been
    // cancelled would show by now.
    h_->advance(hold);
    EXPECT_NE(scene_->toolFrame(Tool::YellowLight)->getTag(), 1);
    up();
    EXPECT_FALSE(scene_->yellowLight()->isEmitting());

    // Lifted inside the hold: the pending completion still comes.
    holdLight(hold * 0.5);
    up();
    EXPECT_NE(scene_->toolFrame(Tool::YellowLight)->getTag(), 1);
    // Half the hold has passed before the lift; the other half and a tenth bring it just past the
    // end.
    h_->advance(hold * 0.5 + 0.1);
    EXPECT_EQ(scene_->toolFrame(Tool::YellowLight)->getTag(), 1);
    EXPECT_EQ(particles("ToolCompleteParticle.plist"), 1);
}

TEST_P(MehandiTest, ToolsBeforeTheirTurnDoNothingButLightUp) {
    // The dryer before the wash: no drop to blow, but its icon lights.
    downOn(scene_->toolFrame(Tool::Dryer));
    walk({384, 300}, 10.0f);
    // The finger is at (384, 300) and the dryer hangs 70 above it; `dry()` depends on this offset.
    EXPECT_LT(scene_->heldTool(Tool::Dryer)->getPosition().distance({384, 370}), 1e-3f);
    up();
    EXPECT_EQ(scene_->toolIcon(Tool::Dryer)->getOpacity(), 255);
    EXPECT_EQ(scene_->driedFlag(), 0);
    // A tool that has been used goes back to 1000 above its home, not to the 3000 it started from.
    EXPECT_EQ(scene_->heldTool(Tool::Dryer)->getPosition(),
              (scene_->toolHome(Tool::Dryer) + Vec2{0, 1000}));

    // The water before a design is drawn washes nothing.
    downOn(scene_->toolFrame(Tool::Water));
    walk({384, 300}, 10.0f);
    up();
    EXPECT_EQ(scene_->red()->getOpacity(), 0);
    // No shower sound either: without a finished design the water tool does not start washing.
    EXPECT_EQ(plays("shower.mp3"), 0);
}

TEST_P(MehandiTest, AfterAFinishedDesignTheApplicatorsFrameBringsItToTheFinger) {
    paintDesign();
    // The completion puts the tool down but lets go of nothing.
    EXPECT_TRUE(scene_->applicatorHeld());
    EXPECT_EQ(scene_->currentTool(), Tool::None);
    // Taken as a baseline, since the surface already holds the draws of the whole design.
    const long drawn = draws();
    downOn(scene_->toolFrame(Tool::Applicator));
    walk({384, 300}, 8.0f);
    // The held flag left over from the completion lets a drag from the tool's frame stamp at once,
    // without gripping the applicator at its home.
    EXPECT_GT(draws(), drawn);
    EXPECT_LT(scene_->heldTool(Tool::Applicator)->getPosition().distance(finger_ + Vec2{0, -80}),
              1e-3f);
    // Every marker is already marked: no second completion.
    EXPECT_EQ(scene_->markerCount(), kMehandiPoints);
    EXPECT_EQ(particles("ToolCompleteParticle.plist"), 1);
    EXPECT_EQ(scene_->finished()->getOpacity(), 255);
    up();
    EXPECT_FALSE(scene_->applicatorHeld());
    // The design panel is still on its way in: out of sight.
    EXPECT_EQ(scene_->heldTool(Tool::Applicator)->getPosition(), scene_->applicatorHidden());
}

TEST_P(MehandiTest, TouchesBeforeTheTouchDelayAreLost) {
    // A fresh scene without the wait in `SetUp()`, so the clock stands before the touch delay.
    start();
    // This 0.1 s and the 0.05 s of the tap leave the clock at about 0.15 s, still inside the
    // delay, for the home button and the back key as well.
    h_->advance(0.1);
    tap(scene_->toolFrame(Tool::Applicator), 0.05);
    h_->tap(centre(scene_->homeButton()));
    h_->keyBack();
    // Looks for effects of each of the three inputs: panel and icon for the tool, button for home,
    // background for the back key, and the click sound.
    EXPECT_EQ(scene_->toolPanel()->getPositionY(), 0);
    EXPECT_EQ(scene_->toolIcon(Tool::Applicator)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(scene_->homeButton()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(scene_->background()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(plays("buttonup.mp3"), 0);

    // About 0.25 s in total. The same tap now works, so it was the delay and not a wrong point
    // that swallowed the first one.
    h_->advance(0.1);  // now past 0.2 s
    tap(scene_->toolFrame(Tool::Applicator));
    EXPECT_EQ(scene_->designPanel().layer->getPositionY(), 0);
}

// The home button: the hand leaves through the frame's sequence, the feet
// through a short fade without the interstitial.
TEST_P(MehandiTest, TheHomeButtonLeadsToTheLevelMap) {
    BridgeClass::clearCalls();
    h_->tap(centre(scene_->homeButton()));
    EXPECT_EQ(plays("buttonup.mp3"), 1);
    // Switched off at once, so a second tap cannot start another way out while this one runs.
    EXPECT_FALSE(scene_->touchListener()->isEnabled());
    EXPECT_NE(scene_->getChildByTag(1), nullptr);  // the overlay, at once

    if (scene_->look().home == MehandiLook::Home::Quick) {
        // The fade starts between 0.45 s and 0.55 s after the tap and lasts about a second: still
        // running at 1.45 s, over at 1.55 s.
        h_->advance(0.45);
        EXPECT_FALSE(eng::Director::instance().isInTransition());
        EXPECT_EQ(h_->sceneName(), GetParam().name);
        h_->keyBack();  // the background is busy: ignored
        h_->advance(0.1);
        EXPECT_TRUE(eng::Director::instance().isInTransition());
        h_->advance(0.9);
        EXPECT_TRUE(eng::Director::instance().isInTransition());
        h_->advance(0.1);
        EXPECT_FALSE(eng::Director::instance().isInTransition());
        EXPECT_EQ(h_->sceneName(), "LevelScreen");
        EXPECT_EQ(hostCalls("ShowInterstitialAd"), 0);
    } else {
        // Brackets the end of the long sequence: still here at 6.9 s, on the level map at 7.1 s.
        h_->advance(6.9);
        EXPECT_EQ(h_->sceneName(), GetParam().name);
        h_->advance(0.2);
        EXPECT_EQ(h_->sceneName(), "LevelScreen");
        EXPECT_EQ(hostCalls("ShowInterstitialAd"), 1);
    }
}

// The lambda makes the scene name the test suffix, as in
// `Scenes/MehandiTest.EveryPictureInItsPlace/LegMehandi`. gtest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Scenes, MehandiTest, ::testing::Values(kHand, kLeg),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
