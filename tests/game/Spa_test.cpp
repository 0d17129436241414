// The two face spas (SpaView, the bride's; MenSpa, the groom's): the paged
// tool panel, every tool step's rule, the sound throttle, the touch switch
// of the whole dispatcher, and the run to the celebration. Both scenes run
// every case unless it is one scene's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderTarget.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"
#include "host/Harness.h"
#include "host/SpaTools.h"
#include "scenes/spa/SpaScene.h"
#include "tests/support/Support.h"

namespace {

using eng::Vec2;

// A row has no key of its own. It is matched to a sprite by index, so a table of these must keep
// the order in which the test gathers the sprites.
struct LayerRow {
    const char* image;
    Vec2 at;
    int z;
};

// The slot number is also the row's index in the common tool table. A change row replaces that
// whole entry, so it has to repeat even the fields that stay the same.
struct SlotRow {
    int slot;
    const char* icon;
    const char* held;
    Vec2 iconAt;
};

// Everything that differs between the two scenes. The name serves both to create the scene and as
// the test's suffix. The level is compared with whichLevel, and several tests use it to choose a
// page or part number, with 9 standing for the bride.
struct SpaCase {
    const char* name;
    int level;
    const char* nextScene;
    std::vector<std::vector<int>> pages;  // the icons each page shows
    // The step flags a full run sets, without the final done flag. The groom's 14 are flags 0 to
    // 6, 8 and 12 to 17; the bride adds 9, 10 and 11 for 17.
    int steps;
    // Eight plucks finish the tweezer step in both scenes, so the groom's ten hairs leave two that
    // must vanish without being plucked.
    int hairs;
    Vec2 tweezerTip;        // from the held tweezer's upper-left corner
    bool sliceShutsEyes;    // the closed-eye layer shows under the slices
    bool bannerAfterHome;   // showAd right after the interstitial
    Vec2 rinseCentre;       // sprayer 4's target
    // Where the second slice comes to rest. The first one rests at {0, 25} from its patch in both
    // scenes, so only this offset needs a field.
    Vec2 secondSliceOnEye;  // from dark patch 2
    // Character parts, dust, black dots, the two dark patches, the three masks.
    std::vector<LayerRow> layers;
    // A printf pattern whose number starts at 1, so hair(0) wears picture 1.
    const char* hairPattern;
    Vec2 firstHair, lastHair;
    std::vector<SlotRow> slotChanges;  // from the common tool table
    Vec2 waterWhileSpraying;           // from the held sprayer
    // The value expected for shut eyes is derived from this as 255 minus it. The bride's 0 gives
    // 255, and the groom's 255 gives 0.
    int closedEyesWhenOpen;            // the closed-eye layer after stopEyeBlink(true)
};

// GoogleTest finds this overload through the type's namespace and uses it to name the parameter in
// failure messages. Without it the struct would be printed as raw bytes.
void PrintTo(const SpaCase& c, std::ostream* os) {
    *os << c.name;
}

// The layer list must end with exactly seven rows after the character parts, because the layer
// test takes the part count as the list's size minus 7. Here 11 rows give 4 parts.
const SpaCase kBride{"SpaView",
                     9,
                     "Haldi",
                     {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13, 14, 15}, {16, 17}},
                     17,
                     8,
                     {30, 20},
                     true,
                     true,
                     {370, 600},
                     {20, 25},
                     {{"SV_Character1.png", {378, 464}, 0},
                      {"SV_Character2.png", {370, 676}, 0},
                      {"SV_Character3.png", {372, 842}, 8},
                      {"SV_Character41.png", {371, 666}, 8},
                      {"SV_dust.png", {370, 643}, 0},
                      {"SV_blackDot.png", {382, 546}, 0},
                      {"SV_eyeDarkPart_1.png", {283, 640}, 0},
                      {"SV_eyeDarkPart_2.png", {453, 641}, 0},
                      {"SV_FaceMask1.png", {370, 600}, 0},
                      {"SV_FaceMask2.png", {370, 600}, 0},
                      {"SV_FaceMask3.png", {370, 600}, 0}},
                     "SV_Eyebrow%d.png",
                     {340, 701},
                     {507, 725},
                     {},
                     {-65, 55},
                     0};
// There is no page for icons 9 to 11 here, so page 3 opens on icon 12 where the bride's opens on
// 9. Slot 9 still has a change row, because its sprites are built and checked although no page
// shows them. Nine layer rows give 2 parts.
const SpaCase kGroom{"MenSpa",
                     4,
                     "MenHaldi",
                     {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {12, 13, 14, 15}, {16, 17}},
                     14,
                     10,
                     {0, 0},
                     false,
                     false,
                     {374, 679},
                     {0, 25},
                     {{"MSV_Character1.png", {379, 393}, 0},
                      {"BoySpa_MenEb.png", {373, 689}, 8},
                      {"MSV_dust.png", {388, 635}, 0},
                      {"SV_blackDot.png", {374, 557}, 0},
                      {"SV_eyeDarkPart_1.png", {286, 670}, 0},
                      {"SV_eyeDarkPart_2.png", {461, 670}, 0},
                      {"MSV_FaceMask1.png", {374, 679}, 0},
                      {"MSV_FaceMask2.png", {374, 679}, 0},
                      {"MSV_FaceMask2.png", {374, 679}, 0}},
                     "BoySpa_Eyebrow%d.png",
                     {356, 734},
                     {466, 729},
                     {{8, "SV_PanelEyebrow.png", "SV_tweezerUse_1.png", {605, 111}},
                      {9, "SV_SpaBrush3_Panel.png", "SV_SpaBrush3_Panel.png", {220, 200}},
                      {16, "MSV_PanelBottle1.png", "MSV_UseBottle1.png", {230, 140}},
                      {17, "MSV_PanelBottle2.png", "MSV_UseBottle2.png", {538, 160}}},
                     {-75, 35},
                     255};

Vec2 mid(const eng::Rect& r) {
    return {r.midX(), r.midY()};
}

// A running spa and one finger on it. Finger points are kept in the layer's
// space (where the face is) and sent in design units.
class SpaTest : public ::testing::TestWithParam<SpaCase> {
  protected:
    void SetUp() override {
        HarnessOptions o;
        o.scene = GetParam().name;
        h_ = std::make_unique<Harness>(o);
        bind();
        // Every path below is computed from the pictures' own sizes.
        ASSERT_GT(scene_->drop(0)->getContentSize().width, 0);
        ASSERT_GT(scene_->downPanel()->getContentSize().width, 0);
        h_->advance(2.1);  // past the touch delay
    }
    // Points scene_ at the spa, which is the running scene's first child. It has to be called
    // again after a scene switch before a test uses the new spa through the helpers.
    void bind() {
        scene_ = dynamic_cast<SpaScene*>(h_->scene()->getChildren().at(0));
        ASSERT_NE(scene_, nullptr);
    }

    // Converts from the layer's space, in which the faces, drops and hairs are placed, to the
    // design units that the harness expects.
    Vec2 design(Vec2 layerPoint) const { return scene_->convertToWorldSpace(layerPoint); }
    int pages() const { return static_cast<int>(GetParam().pages.size()); }

    // Finger down on a panel icon.
    void press(int slot) {
        Vec2 w = mid(scene_->icon(slot)->getWorldBoundingBox());
        finger_ = scene_->convertToNodeSpace(w);
        h_->down(w);
    }
    // A single move event, however far the finger goes. Nothing between the two points is touched,
    // which lets a test reach one target without brushing over others on the way.
    void jump(Vec2 p) {
        finger_ = p;
        h_->move(design(p));
    }
    // Moves the finger to `to` in steps of at most `step` layer units, with no
    // time passing; stops early (false) once `stop` holds.
    bool walk(Vec2 to, float step = 4.0f, const std::function<bool()>& stop = {}) {
        float d = finger_.distance(to);
        int n = std::max(1, static_cast<int>(std::ceil(d / step)));
        Vec2 from = finger_;
        for (int i = 1; i <= n; ++i) {
            // Each point is computed from the start and not from the previous point, so rounding
            // does not build up and the last move lands on the target.
            jump(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            // The condition is checked after the move, so a walk whose very last move meets it
            // also returns false. Callers read false as "the step is done" and true as "the whole
            // path was walked".
            if (stop && stop()) return false;
        }
        return true;
    }
    void lift() { h_->up(design(finger_)); }
    void settle() { h_->advance(1.1); }  // past any touch-off
    bool handEmpty() const { return scene_->currentTool() == -1; }

    // From the finger to the point of the held tool that does the work.
    Vec2 workOffset(int slot) const {
        return spa_tools::workOffset(scene_, slot, GetParam().tweezerTip);
    }
    // Leads the working point of the held tool over each drop in turn.
    bool overDrops(int slot, const std::function<bool()>& stop = {}) {
        for (int i = 0; i < kSpaDrops; ++i)
            if (!walk(scene_->drop(i)->getPosition() - workOffset(slot), 4.0f, stop)) return false;
        // One extra sideways move after the last drop. The sprayer finishes only at the move after
        // the one that wetted the last drop, so without it the step would stay open.
        return walk(finger_ + Vec2{3, 0}, 4.0f, stop);
    }
    void toPage(int page) {
        // Only the next arrow is used, so going back one page means going round: from page 4 to
        // page 3 of six takes five taps. Each tap needs the settle, since a page change turns
        // touch off. The page must exist, or the loop would not end.
        while (scene_->page() != page) {
            h_->tap(mid(scene_->nextArrow()->getWorldBoundingBox()));
            settle();
        }
    }

    // Whole steps, as a player would do them.
    void brushStep(int slot) {
        press(slot);
        // The walk ends as soon as the brush leaves the hand, so no further moves are sent with an
        // empty hand.
        overDrops(slot, [&] { return handEmpty(); });
        lift();
        settle();
    }
    void sprayStep(int slot) {
        press(slot);
        // A true result means the path ended with the tool still held. Up to three more short
        // moves then give it the event it needs to finish, and the limit keeps a tool that will
        // not finish from hanging the test.
        if (overDrops(slot, [&] { return handEmpty(); }))
            for (int i = 0; i < 3 && !handEmpty(); ++i)
                walk(finger_ + Vec2{3, 0});
        lift();
        settle();
    }
    // The towel needs the same motion. sprayStep copes both with a tool that finishes on its last
    // drop and with one that finishes a move later.
    void towelStep(int slot) { sprayStep(slot); }
    // Reaches the face in one move and then lets time pass, because the machines finish by time
    // and not by distance. The callers pass 0.1 s more than the hold that the machine needs.
    void holdOverFace(int slot, double seconds) {
        press(slot);
        jump(scene_->drop(12)->getPosition() - workOffset(slot));
        h_->advance(seconds);
        lift();
        settle();
    }
    // Hops (single moves) from hair to hair; a hop may land in an earlier
    // hair's box too, so a few passes.
    void tweezerStep() {
        press(8);
        for (int pass = 0; pass < 4 && !handEmpty(); ++pass) {
            for (int i = 0; i < scene_->hairCount() && !handEmpty(); ++i) {
                eng::Sprite* hair = scene_->hair(i);
                // A plucked hair drops to 254 at once and fades later, so anything other than 255
                // means it has been taken. Skipping those leaves the later passes with only the
                // hairs missed before.
                if (hair->getOpacity() != 255) continue;
                // The box is read afresh for each hop, and the finger is placed so that the
                // tweezer's tip, not the finger, lands in its middle.
                jump(mid(hair->getBoundingBox()) - workOffset(8));
                h_->advance(0.25);  // the pinch animation keeps the tweezer busy
            }
        }
        lift();
        settle();
    }
    void slicesStep() {
        for (int i = 0; i < 2; ++i) {
            press(12 + i);
            jump(scene_->darkPatch(i)->getPosition() - workOffset(12 + i));
            lift();
            // A short pause is enough between the two slices, since placing one empties the hand.
            // The full wait comes after the second, which completes the pair.
            h_->advance(0.1);
        }
        settle();
    }
    void rinseStep() {
        press(14);
        // No work offset here: the finger itself goes to the target, because this sprayer's rule
        // looks at the finger's place and not at drops.
        jump(GetParam().rinseCentre);
        lift();
        settle();
    }
    void quickTowelStep() {
        press(15);
        // This towel has no drops to wipe, so a plain move away from the panel is enough to finish
        // it.
        jump(finger_ + Vec2{0, 200});
        lift();
        settle();
    }
    void playPage(int page) {
        toPage(page);
        const std::vector<int>& icons = GetParam().pages.at(page);
        // Chosen by the page's first icon and not by its number, because page 3 holds different
        // tools in the two scenes. Icon 7 shares the page of icon 6 but is not played, as it lies
        // out of reach.
        switch (icons[0]) {
            case 0:
            case 3:
            case 9:
                brushStep(icons[0]);
                sprayStep(icons[1]);
                towelStep(icons[2]);
                break;
            case 6:
                holdOverFace(6, 1.1);
                tweezerStep();
                break;
            case 12:
                slicesStep();
                rinseStep();
                quickTowelStep();
                break;
            case 16:
                holdOverFace(16, 2.1);
                holdOverFace(17, 2.1);
                break;
        }
    }

    int plays(const std::string& file) const { return testsupport::plays(h_->sound(), file); }
    // The id of the last effect started from `file` (0: none).
    unsigned lastId(const std::string& file, bool* looped = nullptr) const {
        unsigned id = 0;
        for (const auto& c : h_->sound().calls())
            if (c.op == "effect.play" && c.file == file) {
                id = c.id;
                if (looped) *looped = c.loop;
            }
        return id;
    }
    bool stopped(unsigned id) const { return stops(id) > 0; }
    // Counts the stops of one particular playing by its id, so a sound started twice from the same
    // file is not mixed up. A test can then tell one stop from a repeated one.
    int stops(unsigned id) const {
        int n = 0;
        for (const auto& c : h_->sound().calls())
            if (c.op == "effect.stop" && c.id == id) ++n;
        return n;
    }
    // Looks only at the scene's direct children, so it counts the systems attached there at this
    // moment and not the number ever started.
    int particles(const std::string& file) const {
        int n = 0;
        for (eng::Node* c : scene_->getChildren())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c); p && p->getFile() == file) ++n;
        return n;
    }
    // Hidden icons are kept and scaled to 0, so the scale tells what a page shows. Opacity would
    // not do, since dimmed icons and the one in the hand are still part of the page.
    std::vector<int> shownIcons() const {
        std::vector<int> shown;
        for (int s = 0; s < kSpaSlots; ++s)
            if (scene_->icon(s)->getScale() > 0) shown.push_back(s);
        return shown;
    }

    std::unique_ptr<Harness> h_;
    // Borrowed from the scene tree that the harness runs, so it follows no switch by itself. After
    // a replacement it must be renewed with bind() or left alone.
    SpaScene* scene_ = nullptr;
    Vec2 finger_;
};

TEST_P(SpaTest, BuiltOnPageZeroWithAnEmptyHand) {
    EXPECT_EQ(whichLevel, GetParam().level);
    EXPECT_EQ(scene_->page(), 0);
    EXPECT_EQ(scene_->currentTool(), -1);
    // The build leaves the whole score at nothing, which lets later tests compare flagsSet() with
    // plain totals.
    EXPECT_EQ(scene_->flagsSet(), 0);
    EXPECT_EQ(shownIcons(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(scene_->icon(0)->getOpacity(), 255);
    EXPECT_EQ(scene_->icon(1)->getOpacity(), 100);
    EXPECT_EQ(scene_->icon(2)->getOpacity(), 100);
    EXPECT_EQ(scene_->bottle(0)->getScale(), 1);
    for (int b = 1; b < 4; ++b)
        EXPECT_EQ(scene_->bottle(b)->getScale(), 0) << b;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scene_->mask(i)->getOpacity(), 0);
    for (int i = 0; i < kSpaDrops; ++i) {
        // The tag records how far a drop has come: 1 is untouched, 5 is covered by a brush and 10
        // is wet from the sprayer. Later tests read progress from these values.
        EXPECT_EQ(scene_->drop(i)->getTag(), 1);
        EXPECT_EQ(scene_->drop(i)->getOpacity(), 0);
        EXPECT_EQ(scene_->drop(i)->getLocalZOrder(), 5);
    }
    EXPECT_EQ(scene_->hairCount(), GetParam().hairs);
    EXPECT_EQ(scene_->surface().target()->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(scene_->background()->getScaleY(), 1.25f);
    EXPECT_EQ(scene_->nextButton()->getScale(), 0);
    // The scene starts in silence: every effect is stopped first.
    bool stopAll = false;
    for (const auto& c : h_->sound().calls())
        stopAll = stopAll || c.op == "effect.stopAll";
    EXPECT_TRUE(stopAll);
    // The panel sits on the frame's bottom edge, below the tall-screen offset.
    EXPECT_FLOAT_EQ(scene_->downPanel()->getPositionY(), -130);
    for (const char* p : {"water1.plist", "steam.plist", "yellowlight1.plist", "pinklight1.plist"})
        EXPECT_EQ(particles(p), 1) << p;
    // The systems are attached from the start but silent until a tool is picked up, so counting
    // them says nothing about whether they emit.
    EXPECT_FALSE(scene_->water()->isEmitting());
    EXPECT_FALSE(scene_->steam()->isEmitting());
    EXPECT_EQ(scene_->water()->settings().startSize, 10);
}

TEST_P(SpaTest, FaceLayersAndToolSlotsTakeTheirPicturesAndPlaces) {
    const SpaCase& c = GetParam();
    std::vector<eng::Sprite*> layers;
    // The seven rows after the parts are the dust, the dots, two patches and three masks. The
    // layers are gathered below in that same order, because the rows are compared by index.
    const int parts = static_cast<int>(c.layers.size()) - 7;
    for (int i = 0; i < parts; ++i)
        layers.push_back(scene_->part(i));
    layers.insert(layers.end(),
                  {scene_->dust(), scene_->blackDots(), scene_->darkPatch(0), scene_->darkPatch(1),
                   scene_->mask(0), scene_->mask(1), scene_->mask(2)});
    for (size_t i = 0; i < layers.size(); ++i) {
        const LayerRow& r = c.layers[i];
        EXPECT_EQ(layers[i]->getTexture(), r.image) << i;
        EXPECT_EQ(layers[i]->getPosition(), r.at) << r.image;
        EXPECT_EQ(layers[i]->getLocalZOrder(), r.z) << r.image;
        EXPECT_EQ(layers[i]->getParent(), scene_) << r.image;
    }
    for (int i = 0; i < scene_->hairCount(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, c.hairPattern, i + 1);
        EXPECT_EQ(scene_->hair(i)->getTexture(), name);
        EXPECT_EQ(scene_->hair(i)->getAnchorPoint(), (Vec2{1, 0})) << name;
    }
    EXPECT_EQ(scene_->hair(0)->getPosition(), c.firstHair);
    EXPECT_EQ(scene_->hair(scene_->hairCount() - 1)->getPosition(), c.lastHair);

    // The table has to list slots 0 to 17 in order without gaps, since the groom's changes are
    // written by index. His row for slot 8, for instance, moves the tweezer's icon from y 91 to y
    // 111.
    std::vector<SlotRow> slots{
        {0, "SV_SpaBrush1_Panel.png", "SV_SpaBrush1_Panel.png", {168, 160}},
        {1, "HM_PanelTool3.png", "HM_UseTool3.png", {662, 138}},
        {2, "SV_PanelTowel.png", "SV_UseTowel.png", {389, 119}},
        {3, "SV_SpaBrush2_Panel.png", "SV_SpaBrush2_Panel.png", {134, 146}},
        {4, "HM_PanelTool3.png", "HM_UseTool3.png", {662, 138}},
        {5, "SV_PanelTowel.png", "SV_UseTowel.png", {389, 119}},
        {6, "SV_PanelStimmer.png", "SV_UseStimmer.png", {170, 166}},
        {7, "SV_panelPimplerRemover.png", "SV_usePimpleRemover.png", {100000, 100000}},
        {8, "SV_PanelEyebrow.png", "SV_tweezerUse_1.png", {605, 91}},
        {9, "SV_SpaBrush3_Panel.png", "SV_SpaBrush3_Panel.png", {180, 150}},
        {10, "HM_PanelTool3.png", "HM_UseTool3.png", {662, 138}},
        {11, "SV_PanelTowel.png", "SV_UseTowel.png", {389, 119}},
        {12, "SV_cucumberPlate.png", "SV_cucumberUSe.png", {99, 170}},
        {13, "SV_cucumberPlate.png", "SV_cucumberUSe.png", {152, 170}},
        {14, "HM_PanelTool3.png", "HM_UseTool3.png", {662, 138}},
        {15, "SV_PanelTowel.png", "SV_UseTowel.png", {389, 119}},
        {16, "SV_PowderPanel.png", "SV_PowderUse.png", {230, 160}},
        {17, "SV_Shinerpanel.png", "SV_ShinerUse.png", {538, 160}}};
    for (const SlotRow& change : c.slotChanges)
        slots[change.slot] = change;
    for (const SlotRow& r : slots) {
        eng::Sprite* icon = scene_->icon(r.slot);
        eng::Sprite* held = scene_->held(r.slot);
        EXPECT_EQ(icon->getTexture(), r.icon) << r.slot;
        EXPECT_EQ(icon->getPosition(), r.iconAt) << r.slot;
        EXPECT_EQ(icon->getLocalZOrder(), 5) << r.slot;
        EXPECT_EQ(icon->getParent(), scene_->downPanel()) << r.slot;
        // Slots 12 and 13 share one picture, and the second is mirrored so that the two halves
        // differ on the plate.
        EXPECT_EQ(icon->isFlippedX(), r.slot == 13) << r.slot;
        EXPECT_EQ(held->getTexture(), r.held) << r.slot;
        EXPECT_EQ(held->getLocalZOrder(), 10) << r.slot;
        EXPECT_EQ(held->getParent(), scene_) << r.slot;
        // A tool that is not in use is parked far off the screen and not hidden. Other tests
        // therefore take an x above 10000 to mean that it has been put away.
        EXPECT_EQ(held->getPosition(), (Vec2{100000, 100000})) << r.slot;
    }
    const Vec2 bottle3 = c.level == 9 ? Vec2{110, 136} : Vec2{170, 166};
    const std::vector<LayerRow> bottles{{"SV_MaskBottle1.png", {140, 134}, 0},
                                        {"SV_MaskBottle2.png", {117, 136}, 0},
                                        {"SV_MaskBottle3.png", bottle3, 0},
                                        {"SV_panel_plate.png", {119, 146}, 0}};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(scene_->bottle(b)->getTexture(), bottles[b].image);
        EXPECT_EQ(scene_->bottle(b)->getPosition(), bottles[b].at) << b;
        EXPECT_EQ(scene_->bottle(b)->getLocalZOrder(), 0) << b;
    }

    // The particle systems, above the held tools or just below them.
    EXPECT_EQ(scene_->water()->getLocalZOrder(), 11);
    EXPECT_EQ(scene_->steam()->getLocalZOrder(), 11);
    EXPECT_EQ(scene_->yellowLight()->getLocalZOrder(), 9);
    EXPECT_EQ(scene_->pinkLight()->getLocalZOrder(), 9);
    const eng::ParticleSettings& w = scene_->water()->settings();
    EXPECT_EQ(w.angleVariance, 70);
    EXPECT_EQ(w.speedVariance, 100);
    EXPECT_EQ(w.gravity, (Vec2{-500, -500}));
    EXPECT_EQ(w.positionVariance, (Vec2{20, 20}));
}

TEST_P(SpaTest, EyesBlinkOpenThreeAndAHalfSecondsShutAFifth) {
    const bool bride = GetParam().level == 9;
    // The closed-eye layer has a different part number in each scene. The groom has no separate
    // open-eye layer, so open stays null for him and every check of it is guarded.
    eng::Sprite* closed = scene_->part(bride ? 3 : 1);
    eng::Sprite* open = bride ? scene_->part(1) : nullptr;
    struct Row {
        double t;  // since the build
        bool shut;
    };
    // One round lasts 3.5 + 0.2 = 3.7 s, so the eyes are shut from 3.5 to 3.7 and again from 7.2
    // to 7.4. The samples lie 0.05 to 0.1 s from those edges, in the first round and in the
    // second.
    for (Row r : {Row{3.45, false}, Row{3.6, true}, Row{3.75, false}, Row{7.15, false},
                  Row{7.3, true}, Row{7.45, false}}) {
        // Times count from the build, but setup has already used 2.1 s, so the first advance is
        // 3.45 - 2.1 = 1.35 s. Reading the clock each time keeps the steps from drifting.
        h_->advance(r.t - h_->time());
        EXPECT_EQ(closed->getOpacity(), r.shut ? 255 : 0) << r.t;
        if (open) {
            EXPECT_EQ(open->getOpacity(), r.shut ? 0 : 255) << r.t;
        }
    }
    // Stopped either way: no loop left, the eyes as asked (the groom's closed
    // layer shows for "open").
    for (bool eyesOpen : {true, false}) {
        scene_->stopEyeBlink(eyesOpen);
        const int want =
            eyesOpen ? GetParam().closedEyesWhenOpen : 255 - GetParam().closedEyesWhenOpen;
        EXPECT_EQ(closed->getOpacity(), want) << eyesOpen;
        EXPECT_EQ(closed->getNumberOfRunningActions(), 0);
        if (open) {
            EXPECT_EQ(open->getOpacity(), eyesOpen ? 255 : 0) << eyesOpen;
            EXPECT_EQ(open->getNumberOfRunningActions(), 0);
        }
        // Four seconds is longer than a whole blink round, so a loop left running would have
        // changed the layer by now.
        h_->advance(4.0);
        EXPECT_EQ(closed->getOpacity(), want) << eyesOpen;
    }
    // Started again: open at once, shut 3.5 s later.
    scene_->startEyeBlink();
    EXPECT_EQ(closed->getOpacity(), 0);
    if (open) {
        EXPECT_EQ(open->getOpacity(), 255);
    }
    const double t0 = h_->time();
    h_->advance(3.4);
    EXPECT_EQ(closed->getOpacity(), 0);
    // Advances only by what is left to 3.6 s after the restart, which falls between the shutting
    // at 3.5 and the opening at 3.7.
    h_->advance(3.6 - (h_->time() - t0));
    EXPECT_EQ(closed->getOpacity(), 255);
    if (open) {
        EXPECT_EQ(open->getOpacity(), 0);
    }
}

// Two offsets, because the effect may sit elsewhere once the tool moves. The steam, for example,
// starts on the stimmer and goes 20 above it with the first move.
struct FollowRow {
    int page;  // -1: the last page
    int slot;
    Vec2 atPick, whileMoving;  // from the held tool
};

TEST_P(SpaTest, ParticlesFollowTheHeldTool) {
    const std::vector<FollowRow> rows{{0, 1, {-25, 75}, GetParam().waterWhileSpraying},
                                      {2, 6, {0, 0}, {0, 20}},
                                      {-1, 16, {0, 0}, {0, 0}},
                                      {-1, 17, {0, 0}, {0, 0}}};
    for (const FollowRow& r : rows) {
        toPage(r.page < 0 ? pages() - 1 : r.page);
        // The sprayer's icon is dim until the page's brush is done, so the brush has to go first
        // or the pick below would fail.
        if (r.slot == 1) brushStep(0);
        eng::ParticleSystem* p = r.slot == 1    ? scene_->water()
                                 : r.slot == 6  ? scene_->steam()
                                 : r.slot == 16 ? scene_->pinkLight()
                                                : scene_->yellowLight();
        press(r.slot);
        ASSERT_EQ(scene_->currentTool(), r.slot);
        EXPECT_TRUE(p->isEmitting()) << r.slot;
        EXPECT_EQ(p->getPosition(), scene_->held(r.slot)->getPosition() + r.atPick) << r.slot;
        jump(Vec2{700, 950});  // away from the face
        EXPECT_EQ(p->getPosition(), scene_->held(r.slot)->getPosition() + r.whileMoving) << r.slot;
        lift();
        EXPECT_FALSE(p->isEmitting()) << r.slot;
        settle();
    }
}

TEST_P(SpaTest, WetDropsTrickleAndPluckedHairsSpinAway) {
    brushStep(0);
    press(1);
    eng::Sprite* d = scene_->drop(12);
    const Vec2 home = d->getPosition();
    jump(home - workOffset(1));
    ASSERT_EQ(d->getTag(), 10);
    EXPECT_EQ(d->getOpacity(), 255);
    EXPECT_FLOAT_EQ(d->getScale(), 0.2f);
    struct Row {
        double t;  // since the drop got wet
        float dy, scale;
    };
    const double t0 = h_->time();
    // Down 5 at full drop size, down 5 more shrinking away, back up at once.
    for (Row r : {Row{0.5, -2.5f, 0.2f}, Row{1.5, -7.5f, 0.1f}, Row{2.5, -2.5f, 0.1f}}) {
        // The time left is worked out from the clock, so a small overshoot in one advance does not
        // shift the later samples.
        h_->advance(r.t - (h_->time() - t0));
        EXPECT_NEAR(d->getPositionY() - home.y, r.dy, 0.2) << r.t;
        EXPECT_NEAR(d->getScale(), r.scale, 0.01) << r.t;
        EXPECT_EQ(d->getPositionX(), home.x) << r.t;
    }
    lift();
    settle();

    toPage(2);
    press(8);
    eng::Sprite* hair = scene_->hair(0);
    const Vec2 from = hair->getPosition();
    jump(mid(hair->getBoundingBox()) - workOffset(8));
    ASSERT_EQ(hair->getOpacity(), 254);
    const double t1 = h_->time();
    h_->advance(0.45);
    // The hair turns 360 degrees in 1 s and falls 200 units in 0.9 s, so at 0.45 s about 162
    // degrees and -100 units are expected. Both are worked out from the real clock, and the
    // tolerance covers the length of a frame.
    EXPECT_NEAR(hair->getRotation(), 360 * (h_->time() - t1), 8);
    EXPECT_NEAR(hair->getPositionY() - from.y, -200 * (h_->time() - t1) / 0.9, 5);
    EXPECT_EQ(hair->getOpacity(), 254);
    // Fallen by 0.9 s, spun round by 1.0 s, faded out by 1.1 s.
    h_->advance(1.0 - (h_->time() - t1));
    EXPECT_NEAR(hair->getRotation(), 360, 1e-3);
    EXPECT_NEAR(hair->getPositionY() - from.y, -200, 1e-3);
    EXPECT_GT(hair->getOpacity(), 0);
    h_->advance(0.15);
    EXPECT_EQ(hair->getOpacity(), 0);
}

TEST_P(SpaTest, BuildingClearsTheBridesChoices) {
    // Pointers let one loop dirty all the globals. The value 3 is only something other than the 0
    // that the build must leave behind.
    for (int* g : {&WhichHairTouch, &WhichBlushTouch, &WhichEyeShadowTouch, &WhichEyeLashTouch,
                   &WhichLipstickTouch, &WhichEyeBallTouch, &WhichNecklaceTouch, &WhichEaringTouch,
                   &WhichDressTouch, &WhichBindiTouch, &WhichNoseRingTouch})
        *g = 3;
    eng::Director::instance().replaceScene(createSceneByName(GetParam().name), 0);
    h_->frame();
    // This list copies the values when the loop begins, so it has to stand after the rebuild. A
    // copy taken earlier would still hold the 3s.
    for (int g : {WhichHairTouch, WhichBlushTouch, WhichEyeShadowTouch, WhichEyeLashTouch,
                  WhichLipstickTouch, WhichEyeBallTouch, WhichNecklaceTouch, WhichEaringTouch,
                  WhichDressTouch, WhichBindiTouch, WhichNoseRingTouch})
        EXPECT_EQ(g, 0);
}

TEST_P(SpaTest, AdjustPositionHoldsEachToolAboveTheFinger) {
    // The lift above the finger that every tool shares, about 43.3 units. The corner tools add
    // half their height to it: a picture 60 wide and 90 high has its centre at (-30, 88.3) from
    // the finger.
    const float k = 130.0f / 3.0f;
    EXPECT_FLOAT_EQ(scene_->adjustPosition().y, k);  // the empty hand
    struct Row {
        int slot;
        int page;
        bool corner;  // lower-right corner above the finger, else centred
    };
    const int slices = GetParam().level == 9 ? 4 : 3;
    // The two page 0 rows stand apart with other pages between them. Leaving a page resets its
    // progress, so the sprayer's row starts from a fresh brush.
    for (Row r : {Row{0, 0, true}, Row{6, 2, false}, Row{12, slices, false},
                  Row{16, pages() - 1, false}, Row{1, 0, true}}) {
        toPage(r.page);
        if (r.slot == 1) brushStep(0);  // the sprayer is ready only after the brush
        press(r.slot);
        ASSERT_EQ(scene_->currentTool(), r.slot);
        const eng::Size s = scene_->held(r.slot)->getContentSize();
        const Vec2 want = r.corner ? Vec2{-s.width / 2, s.height / 2 + k} : Vec2{0, k};
        EXPECT_NEAR(scene_->adjustPosition().x, want.x, 1e-3) << r.slot;
        EXPECT_NEAR(scene_->adjustPosition().y, want.y, 1e-3) << r.slot;
        lift();
        settle();
    }
    // The tweezer: the bride holds it a little right of and above the corner.
    toPage(2);
    press(8);
    const eng::Size s = scene_->held(8)->getContentSize();
    const Vec2 extra = GetParam().level == 9 ? Vec2{20, 30} : Vec2{0, 0};
    EXPECT_NEAR(scene_->adjustPosition().x, -s.width / 2 + extra.x, 1e-3);
    EXPECT_NEAR(scene_->adjustPosition().y, s.height / 2 + k + extra.y, 1e-3);
    EXPECT_FLOAT_EQ(scene_->held(8)->getRotation(), GetParam().level == 9 ? 30.0f : 0.0f);
}

TEST_P(SpaTest, PagesWrapAroundBothWays) {
    const int n = pages();
    // Forward through every page and round to page 0 again.
    for (int step = 1; step <= n; ++step) {
        h_->tap(mid(scene_->nextArrow()->getWorldBoundingBox()));
        EXPECT_EQ(scene_->page(), step % n);
        EXPECT_EQ(shownIcons(), GetParam().pages.at(step % n)) << "page " << step % n;
        settle();
    }
    // Backward from page 0 to the last page.
    h_->tap(mid(scene_->previousArrow()->getWorldBoundingBox()));
    EXPECT_EQ(scene_->page(), n - 1);
    EXPECT_EQ(scene_->previousArrow()->getNumberOfRunningActions(), 1);  // its bounce
    // The last page shows its two icons smaller.
    for (int s : GetParam().pages.back())
        EXPECT_FLOAT_EQ(scene_->icon(s)->getScale(), 0.7f);
    // Touch is off for 1.0 s after a page change: a quick second tap is lost.
    h_->advance(0.5);
    h_->tap(mid(scene_->previousArrow()->getWorldBoundingBox()));
    EXPECT_EQ(scene_->page(), n - 1);
    // 0.5 and 0.6 add up to 1.1 s since the first tap, so touch is on again. Reaching n - 2 and
    // not n - 3 also shows that the lost tap was not kept for later.
    h_->advance(0.6);
    h_->tap(mid(scene_->previousArrow()->getWorldBoundingBox()));
    EXPECT_EQ(scene_->page(), n - 2);
}

TEST_P(SpaTest, EachPageSetsItsOpacitiesAndBottle) {
    struct Row {
        int firstIcon;
        std::vector<std::pair<int, int>> opacities;
        int bottle;
    };
    // Rows are found by a page's first icon, so the groom simply never uses the row for icon 9. A
    // bottle of -1 equals no index, which makes the check below expect all four hidden.
    const std::vector<Row> rows{{0, {{0, 255}, {1, 100}, {2, 100}}, 0},
                                {3, {{3, 255}, {4, 100}, {5, 100}}, 1},
                                {6, {{6, 255}, {7, 255}, {8, 255}}, -1},
                                {9, {{9, 255}, {10, 100}, {11, 100}}, 2},
                                {12, {{12, 255}, {13, 255}, {14, 100}, {15, 100}}, 3},
                                {16, {{16, 255}, {17, 255}}, -1}};
    for (int page = 0; page < pages(); ++page) {
        toPage(page);
        const int first = GetParam().pages[page][0];
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const Row& r) { return r.firstIcon == first; });
        ASSERT_NE(row, rows.end());
        for (auto [slot, opacity] : row->opacities)
            EXPECT_EQ(scene_->icon(slot)->getOpacity(), opacity)
                << "page " << page << " icon " << slot;
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(scene_->bottle(b)->getScale(), b == row->bottle ? 1 : 0) << page;
    }
    // The pimple remover's icon is shown on page 2 but lies far out of sight.
    toPage(2);
    EXPECT_GT(scene_->icon(7)->getWorldBoundingBox().minX(), 10000);
}

TEST_P(SpaTest, OnlyReadyIconsCanBePicked) {
    // Out of order: the sprayer and towel are dimmed until the brush is done.
    for (int slot : {1, 2}) {
        press(slot);
        EXPECT_TRUE(handEmpty()) << slot;
        lift();
        settle();
    }
    brushStep(0);
    EXPECT_EQ(scene_->icon(0)->getOpacity(), 100);
    EXPECT_EQ(scene_->icon(1)->getOpacity(), 255);
    // Finishing the brush hands the turn to the sprayer alone: the brush itself is dimmed and the
    // towel still waits. An icon can be picked only at full opacity.
    for (int slot : {0, 2}) {
        press(slot);
        EXPECT_TRUE(handEmpty()) << slot;
        lift();
        settle();
    }
    press(1);
    EXPECT_EQ(scene_->currentTool(), 1);
    EXPECT_EQ(scene_->icon(1)->getOpacity(), 0);  // in the hand
}

TEST_P(SpaTest, TouchesBeforeTheDelayAreLost) {
    HarnessOptions o;
    o.scene = GetParam().name;
    h_.reset();
    // The old harness is destroyed on the line before. A plain assignment would build the new one
    // while the old one was still alive, and both work with the one shared Director.
    h_ = std::make_unique<Harness>(o);
    bind();
    h_->advance(1.5);  // the build's touch-off is over, but no listener yet
    press(0);
    EXPECT_TRUE(handEmpty());
    lift();
    h_->keyBack();
    EXPECT_EQ(scene_->background()->getNumberOfRunningActions(), 0);
    // This makes 1.5 + 0.6 = 2.1 s since the build, the same wait that the common setup uses.
    h_->advance(0.6);
    press(0);
    EXPECT_EQ(scene_->currentTool(), 0);
}

TEST_P(SpaTest, TouchOffSwitchesTheWholeDispatcher) {
    h_->tap(mid(scene_->nextArrow()->getWorldBoundingBox()));
    EXPECT_FALSE(eng::Director::instance().events().isEnabled());
    h_->keyBack();  // blocked too
    // The back key's effect is seen as actions on the background, so none running means the key
    // did not get through.
    EXPECT_EQ(scene_->background()->getNumberOfRunningActions(), 0);
    settle();
    EXPECT_TRUE(eng::Director::instance().events().isEnabled());
    h_->keyBack();
    EXPECT_GT(scene_->background()->getNumberOfRunningActions(), 0);
}

TEST_P(SpaTest, BrushCoversEveryDropThenUnlocksTheSprayer) {
    press(0);
    EXPECT_EQ(scene_->mask(0)->getOpacity(), 255);
    // Counted after the pick-up, because taking the brush may itself clear the surface for a new
    // snapshot. Only the clear made by the finish is then measured.
    const int clears = scene_->surface().target()->clears();
    overDrops(0, [&] { return handEmpty(); });
    EXPECT_TRUE(handEmpty());
    for (int i = 0; i < kSpaDrops; ++i)
        EXPECT_EQ(scene_->drop(i)->getTag(), 5) << i;
    EXPECT_EQ(scene_->surface().target()->clears(), clears + 1);  // the whole mask shows
    EXPECT_EQ(particles("ToolCompleteParticle.plist"), 1);
    EXPECT_EQ(scene_->flagsSet(), 0);  // a brush sets no flag
    // The held brush goes back to its icon.
    EXPECT_EQ(scene_->held(0)->getNumberOfRunningActions(), 1);
    // The return has two stages. At 0.55 s the brush is back as a lit icon, and by 0.65 s the
    // icons have changed over to the sprayer. A test that samples between them sees the old state.
    h_->advance(0.55);
    EXPECT_EQ(scene_->icon(0)->getOpacity(), 255);  // back in the panel
    EXPECT_EQ(scene_->icon(1)->getOpacity(), 100);
    h_->advance(0.1);
    EXPECT_EQ(scene_->icon(0)->getOpacity(), 100);
    EXPECT_EQ(scene_->icon(1)->getOpacity(), 255);
    EXPECT_GT(scene_->held(0)->getPositionX(), 10000);
}

TEST_P(SpaTest, ABrushPickedAgainGoesOnPaintingTheSameMask) {
    press(0);
    walk(scene_->drop(0)->getPosition() - workOffset(0));
    walk(scene_->drop(1)->getPosition() - workOffset(0));
    lift();
    // Long enough for the brush to get back to its icon. The next pick-up then happens on the same
    // page, with its progress still in place.
    h_->advance(0.6);
    ASSERT_EQ(scene_->drop(0)->getTag(), 5);
    const int clears = scene_->surface().target()->clears();
    press(0);
    EXPECT_EQ(scene_->surface().target()->clears(), clears);  // no fresh snapshot
    EXPECT_EQ(scene_->drop(0)->getTag(), 5);
    // Leaving the page loses the page's progress.
    lift();
    settle();
    toPage(1);
    EXPECT_EQ(scene_->drop(0)->getTag(), 1);
    EXPECT_EQ(scene_->mask(0)->getOpacity(), 0);
}

// The shortest time between two starts of a tool's sound while the finger stays down. It differs
// from tool to tool.
struct ThrottleRow {
    int page;
    int slot;
    const char* sound;
    float period;
};

TEST_P(SpaTest, ToolSoundsAreThrottledAndANewTouchSoundsAtOnce) {
    std::vector<ThrottleRow> rows{{0, 0, "Rub Sound3.mp3", 1.1f}, {1, 3, "Rub Sound4.mp3", 0.82f}};
    if (GetParam().level == 9) rows.push_back({3, 9, "Rub Sound5.mp3", 4.0f});
    for (const ThrottleRow& r : rows) {
        toPage(r.page);
        const int before = plays(r.sound);
        press(r.slot);
        walk(scene_->drop(12)->getPosition() - workOffset(r.slot));
        walk(scene_->drop(13)->getPosition() - workOffset(r.slot));
        EXPECT_EQ(plays(r.sound), before + 1) << r.sound;
        // For a period of 1.1 s this samples at 1.0 s, where a move must stay silent, and after
        // 0.15 s more at 1.15 s, where it must sound. Walking takes no time, so only the advances
        // count.
        h_->advance(r.period - 0.1);
        walk(scene_->drop(12)->getPosition() - workOffset(r.slot));  // already covered
        EXPECT_EQ(plays(r.sound), before + 1) << r.sound;
        h_->advance(0.15);
        walk(scene_->drop(13)->getPosition() - workOffset(r.slot));
        EXPECT_EQ(plays(r.sound), before + 2) << r.sound;
        lift();
        h_->advance(0.6);
        // Only about 0.6 s have passed since the last sound, less than any period in the table.
        // The third start therefore proves that a new touch resets the throttle.
        press(r.slot);
        walk(scene_->drop(12)->getPosition() - workOffset(r.slot));
        EXPECT_EQ(plays(r.sound), before + 3) << r.sound;
        lift();
        settle();
    }
    // The sprayer's shower sounds on any move, once per 1.1 s.
    toPage(0);
    brushStep(0);
    // Counted only after the brush step, so that the numbers below belong to this one spraying.
    const int showers = plays("shower.mp3");
    press(1);
    walk(finger_ + Vec2{0, 40});
    EXPECT_EQ(plays("shower.mp3"), showers + 1);
    h_->advance(1.15);
    walk(finger_ + Vec2{0, 40});
    EXPECT_EQ(plays("shower.mp3"), showers + 2);
}

TEST_P(SpaTest, SprayerWetsEachDropOnceAndFinishesAtTheNextMove) {
    brushStep(0);
    press(1);
    EXPECT_TRUE(scene_->water()->isEmitting());
    // Used as the stop condition, so that the walk ends in the very event that wets the last drop.
    // Without it the extra move in overDrops would finish the step before the state in between
    // could be checked.
    auto allWet = [&] {
        for (int i = 0; i < kSpaDrops; ++i)
            if (scene_->drop(i)->getTag() != 10) return false;
        return true;
    };
    overDrops(1, allWet);
    ASSERT_TRUE(allWet());
    // Six less per drop: 255 - 36 * 6.
    EXPECT_EQ(scene_->mask(0)->getOpacity(), 39);
    EXPECT_EQ(scene_->currentTool(), 1);  // not in the event that wetted the last drop
    for (int i = 0; i < kSpaDrops; ++i) {
        EXPECT_EQ(scene_->drop(i)->getOpacity(), 255);
        EXPECT_EQ(scene_->drop(i)->getNumberOfRunningActions(), 1);  // trickling
    }
    walk(finger_ + Vec2{3, 0});
    EXPECT_TRUE(handEmpty());
    EXPECT_EQ(scene_->mask(0)->getOpacity(), 0);
    EXPECT_FALSE(scene_->water()->isEmitting());
    h_->advance(0.65);
    EXPECT_EQ(scene_->icon(1)->getOpacity(), 100);
    EXPECT_EQ(scene_->icon(2)->getOpacity(), 255);
}

// The dust goes with page 0's towel and the black dots with page 1's. The bride's extra page
// clears neither, and each towel sets the flags of all three tools on its page.
struct TowelRow {
    int page;
    std::vector<int> flags;
    bool dust, dots;
};

TEST_P(SpaTest, TowelsWipeTheWaterAndSetTheirPagesFlags) {
    std::vector<TowelRow> rows{{0, {0, 1, 2}, true, false}, {1, {3, 4, 5}, false, true}};
    if (GetParam().level == 9) rows.push_back({3, {9, 10, 11}, false, false});
    for (const TowelRow& r : rows) {
        toPage(r.page);
        const auto& icons = GetParam().pages[r.page];
        brushStep(icons[0]);
        sprayStep(icons[1]);
        ASSERT_EQ(scene_->icon(icons[2])->getOpacity(), 255);
        press(icons[2]);
        // A few drops first: the dust or dots fade a little with each.
        walk(scene_->drop(0)->getPosition() - workOffset(icons[2]));
        walk(scene_->drop(1)->getPosition() - workOffset(icons[2]));
        if (r.dust) {
            EXPECT_LT(scene_->dust()->getOpacity(), 255);
            EXPECT_GT(scene_->dust()->getOpacity(), 0);
        }
        if (r.dots) {
            EXPECT_LT(scene_->blackDots()->getOpacity(), 255);
        }
        EXPECT_EQ(scene_->drop(0)->getOpacity(), 0);
        overDrops(icons[2], [&] { return handEmpty(); });
        EXPECT_TRUE(handEmpty());
        for (int f : r.flags)
            EXPECT_TRUE(scene_->flag(f)) << f;
        if (r.dust) {
            EXPECT_EQ(scene_->dust()->getOpacity(), 0);
        }
        if (r.dots) {
            EXPECT_EQ(scene_->blackDots()->getOpacity(), 0);
        }
        lift();
        settle();
        // The page starts over from its brush.
        EXPECT_EQ(scene_->icon(icons[0])->getOpacity(), 255);
        EXPECT_EQ(scene_->icon(icons[2])->getOpacity(), 100);
    }
    // No flag is set by a brush or a sprayer alone, so the total is three per towel: 6 for the
    // groom and 9 for the bride.
    EXPECT_EQ(scene_->flagsSet(), static_cast<int>(rows.size()) * 3);
}

struct MachineRow {
    int slot;
    float seconds;
    const char* loop;
    int flag;
};

TEST_P(SpaTest, MachinesFinishAfterTheirHoldAndStopTheirLoop) {
    // The flag is listed apart from the slot because the last two are crossed: slot 16 sets flag
    // 17 and slot 17 sets flag 16.
    for (MachineRow r : {MachineRow{6, 1.0f, "blower.mp3", 6},
                         MachineRow{16, 2.0f, "View Complate Particle.mp3", 17},
                         MachineRow{17, 2.0f, "View Complate Particle.mp3", 16}}) {
        toPage(r.slot == 6 ? 2 : pages() - 1);
        eng::ParticleSystem* effect =
            r.slot == 6 ? scene_->steam()
                        : (r.slot == 16 ? scene_->pinkLight() : scene_->yellowLight());
        press(r.slot);
        bool looped = false;
        const unsigned id = lastId(r.loop, &looped);
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(looped);
        // The global SFX holds the id of the running loop, which is what ties the later stop to
        // this very start.
        EXPECT_EQ(SFX, id);
        EXPECT_TRUE(effect->isEmitting());
        // Over the face, but lifted off it before the time is up: no finish.
        jump(scene_->drop(12)->getPosition() - workOffset(r.slot));
        h_->advance(r.seconds - 0.3);
        jump(Vec2{700, 950});  // over no drop
        // The pending finish is an action on the held tool, so moving off the face must leave none
        // behind.
        EXPECT_EQ(scene_->held(r.slot)->getNumberOfRunningActions(), 0);
        // For slot 6 this makes 0.7 + 0.5 = 1.2 s since it first reached the face, past its 1.0 s
        // hold. The flag stays clear because the time away does not count.
        h_->advance(0.5);
        EXPECT_FALSE(scene_->flag(r.flag));
        // Back over the face for the whole time.
        jump(scene_->drop(12)->getPosition() - workOffset(r.slot));
        // A full hold is waited again, because the count starts from zero on each return to the
        // face.
        h_->advance(r.seconds + 0.05);
        EXPECT_TRUE(scene_->flag(r.flag)) << r.slot;
        EXPECT_TRUE(handEmpty());
        EXPECT_EQ(stops(id), 1);  // by the finish, not again on the way back
        EXPECT_FALSE(effect->isEmitting());
        lift();
        settle();
        EXPECT_EQ(scene_->icon(r.slot)->getOpacity(), 255);  // usable again
    }
}

TEST_P(SpaTest, PuttingAMachineBackEarlyStopsItsLoop) {
    toPage(2);
    press(6);
    const unsigned id = lastId("blower.mp3");
    jump(scene_->drop(12)->getPosition() - workOffset(6));
    h_->advance(0.5);
    lift();
    EXPECT_FALSE(scene_->flag(6));
    EXPECT_EQ(stops(id), 1);
    EXPECT_FALSE(scene_->steam()->isEmitting());
    // Together with the 0.5 s before the lift this passes the 1.0 s hold, so a finish that was
    // still waiting would have shown by now.
    h_->advance(0.6);
    EXPECT_FALSE(scene_->flag(6));  // the pending finish went with the tool
}

TEST_P(SpaTest, ACancelledTouchPutsTheToolBackLikeALift) {
    press(0);
    walk(scene_->drop(12)->getPosition() - workOffset(0));
    h_->cancel(design(finger_));
    EXPECT_TRUE(handEmpty());
    // The same return that a lift starts: one action carries the tool home while input is off.
    EXPECT_EQ(scene_->held(0)->getNumberOfRunningActions(), 1);    // on its way back
    EXPECT_FALSE(eng::Director::instance().events().isEnabled());  // 0.5 s off
    h_->advance(0.55);
    EXPECT_EQ(scene_->icon(0)->getOpacity(), 255);
    EXPECT_GT(scene_->held(0)->getPositionX(), 10000);
    EXPECT_TRUE(eng::Director::instance().events().isEnabled());
}

TEST_P(SpaTest, LeavingMidStepStopsTheLoopAndLeavesInputOn) {
    toPage(pages() - 1);
    press(16);
    const unsigned id = lastId("View Complate Particle.mp3");
    jump(Vec2{700, 950});  // held away from the face
    h_->keyBack();
    h_->advance(6.5);
    // A page change just before the switch: input is off when the scene goes.
    h_->tap(mid(scene_->previousArrow()->getWorldBoundingBox()));
    ASSERT_FALSE(eng::Director::instance().events().isEnabled());
    // By now 7.1 s have passed since the back key, so the switch has happened, but only 0.6 s of
    // the arrow's 1.0 s touch-off. Input can be on here only because the leaving scene restored
    // it.
    h_->advance(0.6);
    EXPECT_EQ(h_->sceneName(), "LevelScreen");
    EXPECT_TRUE(stopped(id));
    EXPECT_TRUE(eng::Director::instance().events().isEnabled());
}

// A spa built but overtaken by a later switch in the same frame never runs:
// its build-time touch-off must not leave the whole game deaf.
TEST_P(SpaTest, ASpaThatNeverRunsLeavesInputOn) {
    eng::Director& d = eng::Director::instance();
    d.replaceScene(createSceneByName(GetParam().name), 0);
    // The second request replaces the first before a frame has run, so the spa is built but not
    // entered. Its touch-off then has to be undone without the scene ever having run.
    d.replaceScene(createSceneByName("LevelScreen"), 0);
    h_->advance(3.0);
    ASSERT_EQ(h_->sceneName(), "LevelScreen");
    EXPECT_TRUE(d.events().isEnabled());
}

// Spa after spa: the new one's touch-off outlasts the old one's exit.
TEST_P(SpaTest, ASpaReplacingASpaKeepsItsOwnTouchOff) {
    h_->tap(mid(scene_->nextArrow()->getWorldBoundingBox()));  // the old one's touch-off
    eng::Director& d = eng::Director::instance();
    // The new spa is built, and turns touch off, while the old one is still running. The old one's
    // exit comes later and must undo only its own touch-off.
    d.replaceScene(createSceneByName(GetParam().name), 0);
    h_->frame();
    bind();
    EXPECT_FALSE(d.events().isEnabled());
    h_->advance(1.1);
    EXPECT_TRUE(d.events().isEnabled());
}

TEST_P(SpaTest, TweezerPlucksOneHairPerMoveUntilEight) {
    toPage(2);
    press(8);
    ASSERT_EQ(scene_->currentTool(), 8);
    eng::Sprite* first = scene_->hair(0);
    jump(mid(first->getBoundingBox()) - workOffset(8));
    EXPECT_EQ(first->getOpacity(), 254);
    EXPECT_EQ(scene_->pluckedHairs(), 1);
    EXPECT_EQ(plays("Eye brow hair pick.mp3"), 1);
    EXPECT_EQ(first->getNumberOfRunningActions(), 1);  // spinning away
    // Busy with its pinch: no second hair in this instant.
    for (int i = 1; i < scene_->hairCount(); ++i)
        jump(mid(scene_->hair(i)->getBoundingBox()) - workOffset(8));
    EXPECT_EQ(scene_->pluckedHairs(), 1);
    // A plucked hair on its way out is never plucked twice.
    h_->advance(0.25);
    // The box is read again because the hair is already falling. The tip follows it there, so only
    // its changed opacity keeps it from counting twice.
    jump(mid(first->getBoundingBox()) - workOffset(8));
    EXPECT_EQ(scene_->pluckedHairs(), 1);
    lift();
    settle();
    // The count survives putting the tweezer back, so this needs seven more plucks to reach eight
    // and not eight new ones.
    tweezerStep();
    EXPECT_EQ(scene_->pluckedHairs(), 8);
    EXPECT_TRUE(scene_->flag(8));
    for (int i = 0; i < scene_->hairCount(); ++i)
        EXPECT_EQ(scene_->hair(i)->getOpacity(), 0) << i;  // the rest vanish at once
    // Done for good: picked again, it only follows the finger.
    press(8);
    walk(finger_ + Vec2{0, 30});
    EXPECT_EQ(scene_->pluckedHairs(), 8);
}

TEST_P(SpaTest, SlicesOnBothEyesThenRinseAndTowel) {
    toPage(GetParam().level == 9 ? 4 : 3);
    eng::Sprite* closed = scene_->part(GetParam().level == 9 ? 3 : 1);
    press(12);
    jump(scene_->darkPatch(0)->getPosition() - workOffset(12));
    EXPECT_TRUE(handEmpty());
    EXPECT_EQ(scene_->darkPatch(0)->getTag(), 10);
    // A placed slice drops from layer 10 to 8, so it lies below the tools that are held over it
    // afterwards.
    EXPECT_EQ(scene_->held(12)->getLocalZOrder(), 8);
    EXPECT_EQ(scene_->held(12)->getPosition(), (scene_->darkPatch(0)->getPosition() + Vec2{0, 25}));
    EXPECT_EQ(closed->getOpacity(), GetParam().sliceShutsEyes ? 255 : 0);
    EXPECT_EQ(closed->getNumberOfRunningActions(), 0);  // no blink under the slices
    EXPECT_EQ(plays("Color fill tap.mp3"), 1);
    lift();
    h_->advance(0.6);
    EXPECT_EQ(scene_->icon(12)->getOpacity(), 0);  // it stays on the eye, not in the panel
    press(13);
    jump(scene_->darkPatch(1)->getPosition() - workOffset(13));
    EXPECT_EQ(scene_->held(13)->getPosition(),
              scene_->darkPatch(1)->getPosition() + GetParam().secondSliceOnEye);
    EXPECT_EQ(scene_->darkPatch(0)->getOpacity(), 0);
    EXPECT_EQ(scene_->darkPatch(1)->getOpacity(), 0);
    EXPECT_EQ(scene_->icon(14)->getOpacity(), 255);
    // Both slices are on and the sprayer is lit, yet nothing counts so far. The towel at the end
    // is what sets all four flags of this page.
    EXPECT_EQ(scene_->flagsSet(), 0);
    lift();
    settle();

    // Sprayer 4 finishes as soon as the finger is near the face's centre.
    press(14);
    // The finger stops 60 units above the target, which shows that the rule accepts a
    // neighbourhood and not just the exact point.
    jump(GetParam().rinseCentre + Vec2{0, 60});
    EXPECT_TRUE(handEmpty());
    EXPECT_GT(closed->getNumberOfRunningActions(), 0);  // blinking again
    h_->advance(0.75);
    EXPECT_LT(scene_->held(12)->getPositionY(), -500);  // the slices fell off
    // The rinse takes the slices off but leaves the mark on the patches. The last part of this
    // test depends on that leftover 10.
    EXPECT_EQ(scene_->darkPatch(0)->getTag(), 10);
    settle();
    EXPECT_EQ(scene_->icon(14)->getOpacity(), 100);
    EXPECT_EQ(scene_->icon(15)->getOpacity(), 255);
    quickTowelStep();
    for (int f : {12, 13, 14, 15})
        EXPECT_TRUE(scene_->flag(f)) << f;
    EXPECT_EQ(scene_->icon(12)->getOpacity(), 255);
    EXPECT_EQ(scene_->icon(13)->getOpacity(), 255);
    EXPECT_EQ(scene_->icon(15)->getOpacity(), 100);

    // Slices ready again while both patches still carry a slice's mark: every
    // move finishes the slice step again.
    const int bursts = particles("ToolCompleteParticle.plist");
    press(12);
    jump(finger_ + Vec2{0, 50});
    EXPECT_EQ(particles("ToolCompleteParticle.plist"), bursts + 1);
    // The finish runs here without emptying the hand, so the same touch can set it off again. The
    // wait that follows lets any touch-off pass before the second move.
    EXPECT_FALSE(handEmpty());
    settle();
    jump(finger_ + Vec2{0, 50});
    EXPECT_EQ(particles("ToolCompleteParticle.plist"), bursts + 2);
    lift();
    settle();
}

TEST_P(SpaTest, APageChangeTakesTheSlicesOff) {
    const int page = GetParam().level == 9 ? 4 : 3;
    toPage(page);
    press(12);
    jump(scene_->darkPatch(0)->getPosition() - workOffset(12));
    lift();
    settle();
    ASSERT_EQ(scene_->darkPatch(0)->getTag(), 10);
    // Leaving the page, and not the rinse, is what resets the marks to 1, puts the slice back on
    // its plate and starts the blinking again.
    toPage(0);
    EXPECT_EQ(scene_->darkPatch(0)->getTag(), 1);
    EXPECT_EQ(scene_->darkPatch(1)->getTag(), 1);
    EXPECT_GT(scene_->held(12)->getPositionX(), 10000);
    EXPECT_EQ(scene_->icon(12)->getOpacity(), 255);
    EXPECT_EQ(scene_->icon(13)->getOpacity(), 255);
    EXPECT_GT(scene_->part(GetParam().level == 9 ? 3 : 1)->getNumberOfRunningActions(), 0);
}

TEST_P(SpaTest, EveryStepInAnyPageOrderCelebratesOnceAndLeadsOn) {
    // Pages from last to first, to show the order does not matter.
    for (int page = pages() - 1; page >= 0; --page)
        playPage(page);
    // The extra one is the done flag: 17 + 1 = 18 for the bride and 14 + 1 = 15 for the groom.
    EXPECT_EQ(scene_->flagsSet(), GetParam().steps + 1);
    EXPECT_TRUE(scene_->flag(kSpaDoneFlag));
    EXPECT_FALSE(scene_->flag(7));  // the pimple remover's, never done
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 2);
    EXPECT_EQ(scene_->nextButton()->getNumberOfRunningActions(), 1);
    EXPECT_GT(scene_->nextButton()->getScale(), 0.85f);

    // Later steps still work but celebrate no more.
    toPage(pages() - 1);
    holdOverFace(16, 2.1);
    // Finishing a machine again sets a flag that is already set, so the count of two flower
    // systems must not grow.
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 2);

    BridgeClass::clearCalls();
    h_->tap(mid(scene_->nextButton()->getWorldBoundingBox()));
    EXPECT_EQ(plays("next level.mp3"), 1);
    h_->advance(7.1);
    EXPECT_EQ(h_->sceneName(), GetParam().nextScene);
}

TEST_P(SpaTest, HomeLeavesForTheMap) {
    BridgeClass::clearCalls();
    h_->tap(mid(scene_->homeButton()->getWorldBoundingBox()));
    EXPECT_EQ(scene_->homeButton()->getNumberOfRunningActions(), 2);  // bounce and leave
    h_->advance(7.1);
    EXPECT_EQ(h_->sceneName(), "LevelScreen");
    const auto& calls = BridgeClass::calls();
    // Looks for the first interstitial call and then at the call right after it. The assertion
    // that a next call exists has to come before it is read.
    auto it = std::find_if(calls.begin(), calls.end(),
                           [](const HostCall& c) { return c.method == "ShowInterstitialAd"; });
    ASSERT_NE(it, calls.end());
    ASSERT_NE(it + 1, calls.end());
    // The bride's spa asks for the banner again right after the interstitial.
    EXPECT_EQ((it + 1)->method == "showAd", GetParam().bannerAfterHome) << (it + 1)->method;
}

// Each test runs once per case and takes the scene's name as its suffix, so a single scene can be
// filtered by SpaView or MenSpa. The names must stay unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Spas, SpaTest, ::testing::Values(kBride, kGroom),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
