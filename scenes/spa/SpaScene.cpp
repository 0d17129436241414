/*
 * Runs a face spa in which each tool is a numbered slot: a table says what the slot paints, washes
 * or wipes, and the look supplies pictures and places. A touch picks an icon into the hand, each
 * move goes to the handler of the held tool, and lifting the finger or finishing a step ends in
 * toolTouchEnd. The drops carry progress from tool to tool in their tag and opacity, so brush,
 * sprayer and towel depend on running in that order. Finished steps set entries of flags_, whose
 * count decides when the next button appears. setPanel puts drops, masks and surface back to their
 * start for each page shown.
 */
#include "scenes/spa/SpaScene.h"

#include <cstdio>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"

using namespace eng::act;
using eng::Vec2;

namespace {

// The tweezer step ends on exactly this count, so a look has to supply at least this many hairs.
constexpr int kHairsToPluck = 8;
constexpr const char* kRubTowel = "Rub Sound2.mp3";
constexpr const char* kShower = "shower.mp3";
constexpr const char* kBlower = "blower.mp3";
constexpr const char* kLightLoop = "View Complate Particle.mp3";

enum class Tool {
    Brush,
    Sprayer,
    Towel,
    Steamer,
    PimpleRemover,
    Tweezer,
    Cucumber,
    Powder,
    Shiner
};

// What one slot does. The position in kSlots is the slot number, and the same number indexes
// icons_ and held_, so rows can't be reordered without changing the literal slot numbers used in
// the code below.
struct SlotRule {
    Tool tool = Tool::Brush;
    const char* icon = nullptr;
    const char* held = nullptr;
    Vec2 iconAt = {};
    int mask = -1;  // the face mask a brush paints or a sprayer washes off
    // Distance of the stamp from the left edge of the held picture, in design units; brushMoved
    // turns it into an offset from the picture's centre.
    float brushK = 0;
    const char* rub = nullptr;
    // Seconds that must pass before the rub sound may start again.
    float rubPeriod = 0;
    enum Fades { Nothing, Dust, BlackDots } fades = Nothing;  // a towel's
    // Entries of flags_ set when a towel finishes. A towel marks the brush and sprayer steps
    // before it together with its own, so a mask that was painted but not yet dried counts for
    // nothing.
    std::vector<int> flags = {};
    // Icon opacities 0.6 s after the step finishes.
    std::vector<std::pair<int, int>> unlock = {};
};

const char* const kSprayIcon = "HM_PanelTool3.png";
const char* const kSprayHeld = "HM_UseTool3.png";
const char* const kTowelIcon = "SV_PanelTowel.png";
const char* const kTowelHeld = "SV_UseTowel.png";
constexpr Vec2 kSprayAt{662, 138};
constexpr Vec2 kTowelAt{389, 119};

// clang-format off
const std::array<SlotRule, kSpaSlots> kSlots{{
    {.tool = Tool::Brush, .icon = "SV_SpaBrush1_Panel.png", .held = "SV_SpaBrush1_Panel.png", .iconAt = {168, 160}, .mask = 0, .brushK = 25, .rub = "Rub Sound3.mp3", .rubPeriod = 1.1f, .unlock = {{0, 100}, {1, 255}}},
    {.tool = Tool::Sprayer, .icon = kSprayIcon, .held = kSprayHeld, .iconAt = kSprayAt, .mask = 0, .unlock = {{1, 100}, {2, 255}}},
    {.tool = Tool::Towel, .icon = kTowelIcon, .held = kTowelHeld, .iconAt = kTowelAt, .fades = SlotRule::Dust, .flags = {0, 1, 2}, .unlock = {{2, 100}, {0, 255}}},
    {.tool = Tool::Brush, .icon = "SV_SpaBrush2_Panel.png", .held = "SV_SpaBrush2_Panel.png", .iconAt = {134, 146}, .mask = 1, .brushK = 35, .rub = "Rub Sound4.mp3", .rubPeriod = 0.82f, .unlock = {{3, 100}, {4, 255}}},
    {.tool = Tool::Sprayer, .icon = kSprayIcon, .held = kSprayHeld, .iconAt = kSprayAt, .mask = 1, .unlock = {{4, 100}, {5, 255}}},
    {.tool = Tool::Towel, .icon = kTowelIcon, .held = kTowelHeld, .iconAt = kTowelAt, .fades = SlotRule::BlackDots, .flags = {3, 4, 5}, .unlock = {{5, 100}, {3, 255}}},
    {.tool = Tool::Steamer, .icon = "SV_PanelStimmer.png", .held = "SV_UseStimmer.png", .iconAt = {170, 166}},
    {.tool = Tool::PimpleRemover, .icon = "SV_panelPimplerRemover.png", .held = "SV_usePimpleRemover.png", .iconAt = kParked},
    {.tool = Tool::Tweezer, .icon = "SV_PanelEyebrow.png", .held = "SV_tweezerUse_1.png", .iconAt = {605, 91}},
    {.tool = Tool::Brush, .icon = "SV_SpaBrush3_Panel.png", .held = "SV_SpaBrush3_Panel.png", .iconAt = {180, 150}, .mask = 2, .brushK = 25, .rub = "Rub Sound5.mp3", .rubPeriod = 4.0f, .unlock = {{9, 100}, {10, 255}}},
    {.tool = Tool::Sprayer, .icon = kSprayIcon, .held = kSprayHeld, .iconAt = kSprayAt, .mask = 2, .unlock = {{10, 100}, {11, 255}}},
    {.tool = Tool::Towel, .icon = kTowelIcon, .held = kTowelHeld, .iconAt = kTowelAt, .flags = {9, 10, 11}, .unlock = {{11, 100}, {9, 255}}},
    {.tool = Tool::Cucumber, .icon = "SV_cucumberPlate.png", .held = "SV_cucumberUSe.png", .iconAt = {99, 170}},
    {.tool = Tool::Cucumber, .icon = "SV_cucumberPlate.png", .held = "SV_cucumberUSe.png", .iconAt = {152, 170}},
    // Sprayer 4 washes no mask: it rinses the cucumber juice.
    {.tool = Tool::Sprayer, .icon = kSprayIcon, .held = kSprayHeld, .iconAt = kSprayAt, .unlock = {{14, 100}, {15, 255}}},
    {.tool = Tool::Towel, .icon = kTowelIcon, .held = kTowelHeld, .iconAt = kTowelAt, .flags = {12, 13, 14, 15}, .unlock = {{14, 100}, {15, 100}, {12, 255}, {13, 255}}},
    {.tool = Tool::Powder, .icon = "SV_PowderPanel.png", .held = "SV_PowderUse.png", .iconAt = {230, 160}},
    {.tool = Tool::Shiner, .icon = "SV_Shinerpanel.png", .held = "SV_ShinerUse.png", .iconAt = {538, 160}},
}};
// clang-format on

struct BottleSpot {
    const char* file;
    Vec2 at;
};
// clang-format off
const std::array<BottleSpot, 4> kBottles{{
    {.file = "SV_MaskBottle1.png", .at = {140, 134}},
    {.file = "SV_MaskBottle2.png", .at = {117, 136}},
    {.file = "SV_MaskBottle3.png", .at = {110, 136}},
    {.file = "SV_panel_plate.png", .at = {119, 146}},
}};
// clang-format on

Tool toolOf(int slot) {
    // The bounds-checked lookup throws for the empty hand's -1, so callers test current_ first.
    return kSlots.at(slot).tool;
}

}  // namespace

SpaScene::SpaScene(const SpaLook& look) : LevelScene(look.className), look_(look) {}

bool SpaScene::init() {
    // Whatever the last scene left playing (a praise, a machine loop) ends here.
    eng::Director::instance().sound().stopAllEffects();
    // The base init comes last, after the effects are stopped, so a sound started while building
    // the scene isn't cut off.
    return LevelScene::init();
}

void SpaScene::buildBeforeButtons() {
    WhichDressTouch = 0;
    WhichLipstickTouch = 0;
    WhichNecklaceTouch = 0;
    WhichEaringTouch = 0;
    WhichEyeShadowTouch = 0;
    WhichBlushTouch = 0;
    WhichEyeLashTouch = 0;
    WhichEyeBallTouch = 0;
    WhichHairTouch = 0;
    WhichNoseRingTouch = 0;
    WhichBindiTouch = 0;
    // Never meant to be seen: this parked sprite is a clock. throttled runs a delay on it and
    // reads "still running" as "too early for the next sound".
    soundTimer_ = createSprite(this, backgroundImage(), kParked, 0, 1, 1);
}

bool SpaScene::buildContent() {
    background_->setScaleY(1.25f);
    createCharacter();
    createPanel();
    // At z 3 the surface lies over the masks, which are at z 0. That is what lets a brush stroke
    // uncover a mask by erasing the snapshot above it.
    surface_.create(this, 3, 1.0f);
    current_ = -1;
    // Has to follow createCharacter and createPanel, because it works on the masks, patches,
    // drops, icons and bottles they make.
    setPanel();
    return true;
}

void SpaScene::createCharacter() {
    // parts_ keeps the order of look_.parts. The look's openEyes and closedEyes are indexes into
    // it and snapshotParts is a length from its front, so they must change together with the list.
    for (const SpaLayer& l : look_.parts)
        parts_.push_back(createSprite(this, l.file, l.at, static_cast<unsigned>(l.z), 1, 1));
    for (size_t i = 0; i < parts_.size(); ++i)
        if (look_.parts[i].finalZ != look_.parts[i].z)
            parts_[i]->setLocalZOrder(look_.parts[i].finalZ);
    startEyeBlink();

    dust_ = createSprite(this, look_.dust.file, look_.dust.at, 0, 1, 1);
    dots_ = createSprite(this, look_.blackDots.file, look_.blackDots.at, 0, 1, 1);
    for (int i = 0; i < 2; ++i)
        patches_[i] =
            createSprite(this, look_.darkPatches[i].file, look_.darkPatches[i].at, 0, 1, 1);
    // The pimple remover's pimples: never on the face, but still in the snapshot.
    for (int i = 0; i < 8; ++i)
        pimples_.push_back(createSprite(this, "SV_pimple.png", kParked, 0, 1, 1));
    for (size_t i = 0; i < look_.hairs.size(); ++i) {
        eng::Sprite* hair = createSprite(this, numbered(look_.hairPattern, static_cast<int>(i) + 1),
                                         look_.hairs[i], 0, 1, 1);
        // The hair hangs from its lower right corner: the look's point is that corner, the hit box
        // extends left and up from it, and a plucked hair spins around it.
        hair->setAnchorPoint({1, 0});
        hairs_.push_back(hair);
    }
    // The drops serve as coverage markers even while invisible. Tag 1 means untouched, 5 brushed
    // over and 10 sprayed; opacity 255 means wet and 0 means dry or wiped.
    for (int i = 0; i < kSpaDrops; ++i) {
        drops_[i] = createSprite(this, "Drop.png", look_.drops[i], 5, 0.2f, 0.2f);
        drops_[i]->setOpacity(0);
    }
    // Masks start hidden and are left out of the snapshot. pick shows one underneath the surface,
    // and the strokes then reveal it.
    for (int i = 0; i < 3; ++i) {
        masks_[i] = createSprite(this, look_.masks[i].file, look_.masks[i].at, 0, 1, 1);
        masks_[i]->setOpacity(0);
    }
}

void SpaScene::createPanel() {
    // The anchor set next puts the panel's bottom edge at this point. Arrows, icons and bottles
    // are its children, so their positions are in panel space, while the held tools belong to the
    // scene.
    downPanel_ = createSprite(this, "down-panel.png", {LP(512, 384), -T}, 5, 1, 1);
    downPanel_->setAnchorPoint({0.5f, 0});
    const eng::Size ps = downPanel_->getContentSize();
    prevArrow_ = createSprite(downPanel_, "Next.png", {50, ps.height + 50}, 1, 1, 1);
    prevArrow_->setFlippedX(true);
    nextArrow_ = createSprite(downPanel_, "Next.png", {ps.width - 50, ps.height + 50}, 1, 1, 1);

    for (int slot = 0; slot < kSpaSlots; ++slot) {
        const SlotRule& r = kSlots[slot];
        const char* iconFile = r.icon;
        const char* heldFile = r.held;
        Vec2 at = r.iconAt;
        // A look may replace a slot's pictures, and a null picture keeps the table's one. The
        // position has no such default: a change meant only for a picture still has to give
        // iconAt.
        for (const SpaSlotChange& c : look_.slotChanges) {
            if (c.slot != slot) continue;
            if (c.icon) iconFile = c.icon;
            if (c.held) heldFile = c.held;
            at = c.iconAt;
        }
        icons_[slot] = createSprite(downPanel_, iconFile, at, 5, 1, 1);
        // The first four rounds also create the four bottles. Here the number means a bottle and
        // not the tool in that slot; pages refer to bottles by it.
        if (slot < 4) {
            Vec2 bottleAt = slot == 2 ? look_.bottle3At : kBottles[slot].at;
            bottles_[slot] = createSprite(downPanel_, kBottles[slot].file, bottleAt, 0, 1, 1);
        }
        held_[slot] = createSprite(this, heldFile, kParked, 10, 1, 1);
    }
    // Both cucumber slots share one picture, so the second plate is mirrored.
    icons_[13]->setFlippedX(true);
    held_[8]->setRotation(look_.tweezerRotation);

    // Each system is added stopped and stays so until pick resets it. Water and steam at z 11 draw
    // over the held tool at z 10, the two lights at z 9 behind it.
    auto particles = [this](const char* file, int z) {
        eng::ParticleSystem* p = eng::ParticleSystem::create(file);
        addChild(p, z);
        p->stop();
        return p;
    };
    water_ = particles("water1.plist", 11);
    water_->setStartSize(10);
    water_->setAngleVar(70);
    water_->setSpeedVar(100);
    water_->setGravity({-500, -500});
    water_->setPosVar({20, 20});
    steam_ = particles("steam.plist", 11);
    yellow_ = particles("yellowlight1.plist", 9);
    pink_ = particles("pinklight1.plist", 9);
    page_ = 0;
}

// Shows page_ from a clean start. Paint, water and masks of an unfinished step are dropped, while
// flags_, plucked hairs and the fading of dust and dots stay, so finished steps survive turning
// pages.
void SpaScene::setPanel() {
    HoldTouchOFF(1.0f);
    surface_.clear();
    masks_[1]->setOpacity(0);
    masks_[0]->setOpacity(0);
    masks_[2]->setOpacity(0);

    // Slices resting on the eyes come off with a page change.
    if (patches_[0]->getTag() == 10 || patches_[1]->getTag() == 10) {
        // Placing a slice stopped the blinking with the eyes shut, so it has to be started again
        // once the slices are gone.
        startEyeBlink();
        patches_[0]->setTag(1);
        held_[12]->setPosition(kParked);
        icons_[12]->setOpacity(255);
        patches_[1]->setTag(1);
        held_[13]->setPosition(kParked);
        icons_[13]->setOpacity(255);
    }

    for (int i = 0; i < kSpaDrops; ++i) {
        eng::Sprite* d = drops_[i];
        // Ends the trickle of a wet drop or the earlier pulse. Without this each page change would
        // add another endless action to the same drop, and the two would fight over its scale.
        d->stopAllActions();
        d->setPosition(look_.drops[i]);
        d->setTag(1);
        d->setOpacity(0);
        const bool even = i % 2 == 0;
        // Out of step pulses; the size is what the tools' hit tests see.
        d->runAction(repeatForever(
            sequence(scaleTo(even ? 0.3f : 0.6f, 0.95f), scaleTo(even ? 0.6f : 0.9f, 1.0f))));
    }

    // Scale 0 shrinks an icon's box to a point, which takes icons of other pages out of the touch
    // test in onTouchBegan whatever their opacity.
    for (eng::Sprite* icon : icons_)
        icon->setScale(0);
    for (eng::Sprite* b : bottles_) {
        b->setScale(0);
        b->setOpacity(255);
    }

    const SpaPage& pg = look_.pages.at(page_);
    for (int slot : pg.icons)
        icons_[slot]->setScale(pg.iconScale);
    // Only the listed icons get a new opacity; the others keep what they had when the page was
    // last left. As 255 is what makes an icon pickable, this list also decides which tools are
    // unlocked on arrival.
    for (auto [slot, opacity] : pg.opacities)
        icons_[slot]->setOpacity(opacity);
    if (pg.bottle >= 0) bottles_[pg.bottle]->setScale(1);
}

// Restarts the blink from open eyes. Both sprites run the same cycle, 3.5 s open and 0.2 s shut,
// and start together so that they swap in step. Old actions are stopped first, so calling this
// again doesn't stack blinks. A negative openEyes means the look has no separate sprite for open
// eyes.
void SpaScene::startEyeBlink() {
    eng::Sprite* open = look_.openEyes >= 0 ? parts_[look_.openEyes] : nullptr;
    eng::Sprite* closed = parts_[look_.closedEyes];
    if (open) open->stopAllActions();
    closed->stopAllActions();
    if (open) open->setOpacity(255);
    closed->setOpacity(0);
    if (open)
        open->runAction(
            repeatForever(sequence(fadeTo(0, 255), delay(3.5f), fadeTo(0, 0), delay(0.2f))));
    closed->runAction(
        repeatForever(sequence(fadeTo(0, 0), delay(3.5f), fadeTo(0, 255), delay(0.2f))));
}

void SpaScene::stopEyeBlink(bool eyesOpen) {
    eng::Sprite* open = look_.openEyes >= 0 ? parts_[look_.openEyes] : nullptr;
    eng::Sprite* closed = parts_[look_.closedEyes];
    if (open) open->stopAllActions();
    closed->stopAllActions();
    if (open) open->setOpacity(eyesOpen ? 255 : 0);
    // The look says how opaque the closed-eye sprite is while the eyes are open, and shut eyes
    // take the complement. With 0 it goes from 0 to 255 when the eyes shut; with 255 it goes the
    // other way.
    const int closedOpen = look_.closedOpacityEyesOpen;
    closed->setOpacity(eyesOpen ? closedOpen : 255 - closedOpen);
}

// Offset from the finger to the held tool's position. Brush, sprayer and pimple remover are
// shifted by half their size so that the finger is at the lower right corner, then lifted by k.
// With T = 90 a 100 by 200 brush gets (-50, 130). The remaining tools and the empty hand are only
// lifted, here by 30.
Vec2 SpaScene::adjustPosition() const {
    const float k = T / 3.0f;
    if (current_ < 0) return {0, k};
    const eng::Size s = held_[current_]->getContentSize();
    const Vec2 corner{-s.width / 2, s.height / 2 + k};
    switch (toolOf(current_)) {
        case Tool::Brush:
        case Tool::Sprayer:
        case Tool::PimpleRemover:
            return corner;
        case Tool::Tweezer:
            return corner + look_.tweezerHold;
        default:
            return {0, k};
    }
}

// The face as the surface should cover it, in drawing order. Masks and drops are left out on
// purpose: a mask in the snapshot would be visible before it was painted. snapshotParts must not
// exceed the number of parts.
std::vector<eng::Node*> SpaScene::snapshot() const {
    std::vector<eng::Node*> nodes(parts_.begin(), parts_.begin() + look_.snapshotParts);
    nodes.push_back(dust_);
    nodes.push_back(dots_);
    nodes.push_back(patches_[0]);
    nodes.push_back(patches_[1]);
    nodes.insert(nodes.end(), hairs_.begin(), hairs_.end());
    nodes.insert(nodes.end(), pimples_.begin(), pimples_.end());
    return nodes;
}

void SpaScene::drawTexture(eng::Touch* touch, Vec2 offset) {
    surface_.drawTouch(touch, offset);
}

void SpaScene::reSetDraw() {
    const std::vector<eng::Node*> nodes = snapshot();
    surface_.reset(nodes);
}

// Icons live in the panel and held tools in this layer, so the point goes through world space to
// give the tool a target it can use.
Vec2 SpaScene::iconInLayer(int slot) const {
    return convertToNodeSpace(downPanel_->convertToWorldSpace(icons_[slot]->getPosition()));
}

// Counts all set entries, the done flag included; toolTouchEnd relies on that.
int SpaScene::flagsSet() const {
    int n = 0;
    for (unsigned char f : flags_)
        n += f != 0;
    return n;
}

// The dispatcher is the whole game's, so only the running spa switches it:
// the build's touch-off takes hold on entering, and a spa overtaken by
// another switch before it runs leaves input alone.
void SpaScene::DisableTouch() {
    heldOff_ = true;
    if (isRunning()) eng::Director::instance().events().setEnabled(false);
}

void SpaScene::EnableTouch() {
    heldOff_ = false;
    if (isRunning()) eng::Director::instance().events().setEnabled(true);
}

void SpaScene::onEnter() {
    LevelScene::onEnter();
    // Applies a touch-off that was asked for while building, when DisableTouch could only note it
    // because the scene wasn't running yet.
    if (heldOff_) eng::Director::instance().events().setEnabled(false);
}

void SpaScene::onExit() {
    // A pending EnableTouch dies with this layer; leaving with input off would
    // leave the next scene deaf. A machine loop still in the hand stops too.
    stopLoop();
    // Comes before the base onExit because EnableTouch reaches the dispatcher only while the scene
    // is running.
    if (heldOff_) EnableTouch();
    LevelScene::onExit();
}

// Id 0 stands for no loop, which makes a second call harmless after the loop has already been
// ended.
void SpaScene::stopLoop() {
    if (loopId_ == 0) return;
    eng::Director::instance().sound().stopEffect(loopId_);
    loopId_ = 0;
}

void SpaScene::stopSFX() {
    StopSFX();
    if (SFX == loopId_) loopId_ = 0;  // the machine's loop: put back, it is quiet already
}

// Plays the sound unless the previous one started less than a period ago. With 1.1 s, calls at 0,
// 0.5 and 1.2 s play at 0 and 1.2 s. The timer is shared by all sounds that go through here.
void SpaScene::throttled(const char* file, float period) {
    if (soundTimer_->getNumberOfRunningActions() > 0) return;
    playSFX(file);
    soundTimer_->runAction(delay(period));
}

// Invisible drops count as well: the steamer, powder and shiner use them only to find out whether
// they are over the face.
bool SpaScene::anyDropMeets(const eng::Rect& box) const {
    for (eng::Sprite* d : drops_)
        if (d->getBoundingBox().intersectsRect(box)) return true;
    return false;
}

void SpaScene::turnPage(eng::Sprite* arrow, int to) {
    arrow->runAction(sequence(scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1.0f)));
    TapButton();
    page_ = to;
    setPanel();
}

bool SpaScene::onTouchBegan(eng::Touch* touch) {
    const Vec2 p = touchPoint(touch);
    // Clears the sound timer so that the first rub of a new touch is heard at once.
    soundTimer_->stopAllActions();

    bool home = false;
    if (look_.bannerAfterHomeLeave) {
        if (homeButton_->getBoundingBox().containsPoint(p)) {
            TapEffect(homeButton_);
            TapButton();
            runLeaveSequence("LevelScreen", homeButton_, [] { BridgeClass::showBanner(); });
            home = true;
        }
    } else {
        home = handleHomeHit(p);
    }
    if (home || handleNextHit(p)) return true;

    // Arrows and icons are children of the panel and need the touch in its space; the home button
    // above was tested with the layer point p.
    const Vec2 q = downPanel_->convertToNodeSpace(touch->getLocation());
    const int last = static_cast<int>(look_.pages.size()) - 1;
    if (prevArrow_->getBoundingBox().containsPoint(q)) {
        // Pages wrap around. With five pages last is 4, so going back from page 0 leads to 4 and
        // going on from 4 leads to 0.
        turnPage(prevArrow_, page_ - 1 < 0 ? last : page_ - 1);
        return true;
    }
    if (nextArrow_->getBoundingBox().containsPoint(q)) {
        turnPage(nextArrow_, page_ == last ? 0 : page_ + 1);
        return true;
    }

    if (current_ == -1) {
        for (int slot = 0; slot < kSpaSlots; ++slot) {
            // Opacity doubles as the lock: only a fully opaque icon can be picked. Unlock rules
            // dim a finished tool to 100, and pick sets the icon to 0 while the tool is out. Where
            // icons overlap, the lowest slot wins.
            if (icons_[slot]->getOpacity() == 255 &&
                icons_[slot]->getBoundingBox().containsPoint(q)) {
                pick(slot, p);
                break;
            }
        }
    }
    return true;
}

void SpaScene::pick(int slot, Vec2 p) {
    TapItem();
    icons_[slot]->setOpacity(0);
    eng::Sprite* tool = held_[slot];
    tool->setPosition(p + adjustPosition());  // the empty hand's offset
    tool->setLocalZOrder(10);
    soundTimer_->stopAllActions();
    // Set only after the tool was placed, since adjustPosition reads current_. The first move then
    // applies the tool's own offset.
    current_ = slot;

    // The id is kept twice: in SFX for the shared sound helpers, and in loopId_ so that stopLoop
    // can still end this loop if SFX has since taken another value.
    auto loop = [this](const char* file) {
        loopId_ = eng::Director::instance().sound().playEffect(file, true, 1.0f, 0.0f, 1.0f);
        SFX = loopId_;
    };
    const Vec2 at = tool->getPosition();
    switch (toolOf(slot)) {
        case Tool::Brush:
            // The snapshot is drawn only when the mask isn't up yet. A brush put down halfway and
            // picked again finds the mask at 255 and keeps the strokes already made.
            if (eng::Sprite* m = masks_[kSlots[slot].mask]; m->getOpacity() != 255) {
                m->setOpacity(255);
                reSetDraw();
            }
            break;
        case Tool::Sprayer:
            water_->setPosition(at + Vec2{-25, 75});
            water_->reset();
            break;
        case Tool::Steamer:
            loop(kBlower);
            steam_->setPosition(at);
            steam_->reset();
            break;
        case Tool::Powder:
            loop(kLightLoop);
            pink_->setPosition(at);
            pink_->reset();
            break;
        case Tool::Shiner:
            loop(kLightLoop);
            yellow_->setPosition(at);
            yellow_->reset();
            break;
        default:
            break;
    }
}

void SpaScene::onTouchMoved(eng::Touch* touch) {
    if (current_ == -1) return;
    const Vec2 p = touchPoint(touch);
    held_[current_]->setPosition(p + adjustPosition());
    held_[current_]->setLocalZOrder(10);
    switch (toolOf(current_)) {
        case Tool::Brush:
            brushMoved(touch);
            break;
        case Tool::Sprayer:
            sprayerMoved(p);
            break;
        case Tool::Towel:
            towelMoved();
            break;
        case Tool::Steamer:
            steamerMoved();
            break;
        case Tool::Tweezer:
            tweezerMoved();
            break;
        case Tool::Cucumber:
            cucumberMoved();
            break;
        case Tool::Powder:
        case Tool::Shiner:
            lightMoved();
            break;
        case Tool::PimpleRemover:
            break;
    }
}

void SpaScene::commonFinish() {
    playSFX("");
    StopSFX();
    Appreciation();
    setParticle(this, frameCentre(), false);
}

// Dims the finished tool and opens the next one 0.6 s later. Slot 0, for example, leaves its brush
// at 100 and sets sprayer 1 to 255, which makes it pickable. The action runs on the background, so
// stopping a tool's actions doesn't cancel it.
void SpaScene::unlockAfter(int slot) {
    background_->runAction(sequence(delay(0.6f), callFunc([this, slot] {
                                        for (auto [icon, opacity] : kSlots[slot].unlock)
                                            icons_[icon]->setOpacity(opacity);
                                        if (slot == 0) StopSFX();
                                    })));
}

void SpaScene::brushMoved(eng::Touch* touch) {
    const int slot = current_;
    const SlotRule& r = kSlots[slot];
    const eng::Size s = held_[slot]->getContentSize();
    // Puts the stamp brushK in from the left edge and 25 below the top edge of the held picture.
    // For a 200 by 200 brush with brushK 25 that is (-75, 75) from its centre; adjustPosition adds
    // the way from the finger to that centre.
    drawTexture(touch, adjustPosition() + Vec2{r.brushK - s.width / 2, s.height / 2 - 25});

    // The step is complete when each drop has been met once, in any number of strokes: tag 5 stays
    // on a drop until it is sprayed or a page is shown.
    bool all = true;
    for (eng::Sprite* d : drops_) {
        if (surface_.brushMeets(d)) {
            d->setTag(5);
            throttled(r.rub, r.rubPeriod);
        }
        all = all && d->getTag() == 5;
    }
    if (!all) return;

    playSFX("");
    Appreciation();
    StopSFX();
    setParticle(this, frameCentre(), false);
    toolTouchEnd();
    // Removes what is left of the snapshot, so the mask shows in full even where the strokes left
    // gaps. The mask itself stays at 255 for the sprayer to wash off.
    surface_.clear();
    HoldTouchOFF(1.0f);
    unlockAfter(slot);
}

void SpaScene::sprayerMoved(Vec2 finger) {
    const int slot = current_;
    const SlotRule& r = kSlots[slot];
    const Vec2 at = held_[slot]->getPosition();
    throttled(kShower, 1.1f);
    water_->setPosition(at + look_.waterWhileSpraying);

    // The spray lands to the left of and below the tool's centre. With the tool at (400, 300) the
    // box covers x 275 to 325 and y 250 to 300.
    const eng::Rect hit{at.x - 125, at.y - 50, 50, 50};
    bool stillFading = false;
    for (int i = 0; i < kSpaDrops; ++i) {
        eng::Sprite* d = drops_[i];
        if (d->getTag() == 10 || !d->getBoundingBox().intersectsRect(hit)) continue;
        d->setTag(10);
        // The pulse has to end before the trickle starts, as both drive the scale. The trickle
        // moves down 5 twice and then up 10, so each round ends where it began and the drop stays
        // within the towel's reach.
        d->stopAllActions();
        d->setPosition(look_.drops[i]);
        d->setOpacity(255);
        d->setScale(0.2f);
        // A wet drop trickles down and shrinks away, over and over.
        d->runAction(repeatForever(sequence(spawn(scaleTo(1.0f, 0.2f), moveBy(1.0f, {0, -5})),
                                            spawn(scaleTo(1.0f, 0.0f), moveBy(1.0f, {0, -5})),
                                            moveBy(0, {0, 10}))));
        if (r.mask >= 0) {
            eng::Sprite* m = masks_[r.mask];
            // Each newly wet drop takes 6 off the mask, and below 16 it goes straight to 0: from
            // 255, forty drops lead to 15 and the next one clears it.
            if (m->getOpacity() >= 16) {
                m->setOpacity(m->getOpacity() - 6);
                stillFading = true;
            } else {
                m->setOpacity(0);
            }
        }
    }

    // A move that has just faded the mask doesn't finish the step. If the last drop takes it from
    // 100 to 94, the next move finds nothing new to wet, ends the step and hides the masks.
    bool done = !stillFading;
    for (eng::Sprite* d : drops_)
        done = done && d->getTag() == 10;
    const bool rinse = r.mask < 0;
    // The rinse has a shortcut: a finger within 100 units of the third mask's centre completes it,
    // even if some drops are still dry.
    if (rinse && finger.distance(masks_[2]->getPosition()) < 100) done = true;
    if (!done) return;

    commonFinish();
    for (eng::Sprite* m : masks_)
        m->setOpacity(0);
    unlockAfter(slot);
    if (rinse) {
        // The slices fall off the eyes; the patches stay taken until a page change.
        startEyeBlink();
        held_[12]->runAction(moveBy(0.7f, {0, -1500}));
        held_[13]->runAction(moveBy(0.7f, {0, -1500}));
    }
    toolTouchEnd();
    HoldTouchOFF(1.0f);
}

void SpaScene::towelMoved() {
    const int slot = current_;
    const SlotRule& r = kSlots[slot];
    const Vec2 at = held_[slot]->getPosition();
    const eng::Rect hit{at.x - 30, at.y - 30, 60, 70};
    for (eng::Sprite* d : drops_) {
        // Only wet drops react, so each one is wiped once and sounds and fading follow the wiping,
        // not the mere movement of the towel.
        if (d->getOpacity() != 255 || !d->getBoundingBox().intersectsRect(hit)) continue;
        d->setOpacity(0);
        throttled(kRubTowel, 0.68f);
        // The dust fades by 2 for each wiped drop, so ten drops take it from 255 to 235; the
        // finish below removes the rest.
        if (r.fades == SlotRule::Dust && dust_->getOpacity() > 0)
            dust_->setOpacity(dust_->getOpacity() - 2);
        if (r.fades == SlotRule::BlackDots && dots_->getOpacity() > 0)
            dots_->setOpacity(dots_->getOpacity() - 2);
    }
    for (eng::Sprite* d : drops_)
        if (d->getOpacity() == 255) return;

    commonFinish();
    if (r.fades == SlotRule::Dust) dust_->setOpacity(0);
    if (r.fades == SlotRule::BlackDots) dots_->setOpacity(0);
    // The flags must be set before toolTouchEnd, which counts them to see whether the spa is
    // complete.
    for (int f : r.flags)
        flags_[f] = 1;
    unlockAfter(slot);
    toolTouchEnd();
    HoldTouchOFF(1.0f);
}

void SpaScene::steamerMoved() {
    eng::Sprite* tool = held_[current_];
    const Vec2 at = tool->getPosition();
    const eng::Size s = tool->getContentSize();
    steam_->setPosition(at + Vec2{0, 20});
    // The steam comes out of the upper half.
    const eng::Rect hit{at.x - s.width / 2, at.y, s.width, s.height / 2};
    // Leaving the face cancels the countdown, so the steam needs a full second in one go. The
    // check runs only on moves, and a finger resting on the face lets the time run on.
    if (!anyDropMeets(hit)) {
        tool->stopAllActions();
        return;
    }
    // A running action means the countdown has begun; starting another on each move would finish
    // the step more than once.
    if (tool->getNumberOfRunningActions() > 0) return;
    tool->runAction(sequence(delay(1.0f), callFunc([this] {
                                 stopSFX();
                                 playSFX("");
                                 Appreciation();
                                 // Set before toolTouchEnd so that this step is included in its
                                 // count.
                                 flags_[6] = 1;
                                 setParticle(this, frameCentre(), false);
                                 toolTouchEnd();
                             })));
}

void SpaScene::tweezerMoved() {
    if (flags_[8]) return;
    eng::Sprite* tool = held_[current_];
    const eng::Size s = tool->getContentSize();
    // The tip is the upper left corner of the picture plus the look's correction. The content size
    // ignores rotation, so tweezerTip has to suit the tweezerRotation set in createPanel.
    const Vec2 tip = tool->getPosition() + Vec2{-s.width / 2, s.height / 2} + look_.tweezerTip;
    for (eng::Sprite* hair : hairs_) {
        // One hair at a time: the closing animation counts as a running action, so overlapping
        // hairs under the tip need separate moves.
        if (!hair->getBoundingBox().containsPoint(tip) || hair->getOpacity() != 255 ||
            tool->getNumberOfRunningActions() > 0)
            continue;
        playSound("Eye brow hair pick.mp3");
        tool->runAction(animate({"SV_tweezerUse_2.png", "SV_tweezerUse_1.png"}, 0.1f));
        // 254 looks the same as 255 but marks the hair as plucked, so it can't be counted again
        // while it falls.
        hair->setOpacity(254);
        hair->runAction(
            spawn(rotateBy(1.0f, 360), sequence(moveBy(0.9f, {0, -200}), fadeTo(0.2f, 0))));
        ++plucked_;
    }
    if (plucked_ != kHairsToPluck) return;
    for (eng::Sprite* hair : hairs_)
        hair->setOpacity(0);
    flags_[8] = 1;
    setParticle(this, frameCentre(), false);
    Appreciation();
    toolTouchEnd();
}

void SpaScene::cucumberMoved() {
    eng::Sprite* slice = held_[current_];
    for (int i = 0; i < 2; ++i) {
        // Either slice fits either eye: the resting place depends on the patch, not on the slot in
        // the hand.
        eng::Sprite* patch = patches_[i];
        if (patch->getTag() == 10 || !patch->getBoundingBox().containsPoint(slice->getPosition()))
            continue;
        playSound("Color fill tap.mp3");
        stopEyeBlink(false);
        patch->setTag(10);
        // Drops the slice below z 10, so tools picked up later pass over it.
        slice->setLocalZOrder(8);
        slice->setPosition(patch->getPosition() + (i == 0 ? Vec2{0, 25} : look_.secondSliceOnEye));
        // With the hand empty, toolTouchEnd returns before sending the slice home, and later moves
        // of the same touch do nothing.
        current_ = -1;  // the slice stays on the eye
        break;
    }
    if (patches_[0]->getTag() != 10 || patches_[1]->getTag() != 10) return;
    playSFX("");
    patches_[0]->setOpacity(0);
    patches_[1]->setOpacity(0);
    StopSFX();
    Appreciation();
    HoldTouchOFF(1.0f);
    setParticle(this, frameCentre(), false);
    // Opens the rinsing sprayer directly, without the delayed unlock the masks use. The cucumber
    // steps get their flags only when the last towel is done.
    icons_[14]->setOpacity(255);
}

// Powder and shiner work like the steamer, but test the tool's whole box and need two unbroken
// seconds over the drops.
void SpaScene::lightMoved() {
    const bool powder = toolOf(current_) == Tool::Powder;
    eng::Sprite* tool = held_[current_];
    (powder ? pink_ : yellow_)->setPosition(tool->getPosition());
    if (!anyDropMeets(tool->getBoundingBox())) {
        tool->stopAllActions();
        return;
    }
    if (tool->getNumberOfRunningActions() > 0) return;
    // The choice of tool is captured now, because current_ says only what is in the hand when the
    // callback fires.
    tool->runAction(sequence(delay(2.0f), callFunc([this, powder] {
                                 stopSFX();
                                 playSFX("");
                                 flags_[powder ? 17 : 16] = 1;
                                 Appreciation();
                                 setParticle(this, frameCentre(), false);
                                 toolTouchEnd();
                             })));
}

void SpaScene::onTouchEnded(eng::Touch* touch) {
    logTouchEnd(touchPoint(touch));
    playSFX("");
    toolTouchEnd();
}

// Puts the held tool back and checks for the end of the spa. Steps call it on finishing while the
// finger is still down, and the lift then calls it again with an empty hand, so both cases have to
// work.
void SpaScene::toolTouchEnd() {
    playSFX("");
    // The done flag raises the count past the total, so the celebration runs once: with fourteen
    // steps the count goes from 14 to 15 and no longer matches.
    if (flagsSet() == look_.stepsToFinish) {
        flags_[kSpaDoneFlag] = 1;
        setParticle(this, {0, 0}, true);
        setParticle(this, {0, 0}, true);
        revealNextButton(0.2f);
    }
    if (current_ == -1) return;

    const int slot = current_;
    sendToolHome(held_[slot], icons_[slot], iconInLayer(slot));
    switch (toolOf(slot)) {
        case Tool::Sprayer:
            water_->stop();
            break;
        case Tool::Steamer:
            steam_->stop();
            stopLoop();  // put back unfinished: the machine goes quiet too
            break;
        case Tool::Powder:
            pink_->stop();
            stopLoop();
            break;
        case Tool::Shiner:
            yellow_->stop();
            stopLoop();
            break;
        default:
            break;
    }
    // Cleared last, since the code above still needs the slot; from here on moves are ignored
    // until the next pick.
    current_ = -1;
}
