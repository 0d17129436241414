/*
 * Builds a scene of draggable tools and runs it from touch events. A press on a panel tool records
 * it in currentTool_ and brings up its carried copy; moves drag that copy and test whether it has
 * reached its target. Success goes through completeTool, which marks the tool in used_ and then
 * calls toolTouchEnd, the same routine a lifted finger runs. That routine tidies up, counts the
 * finished tools and starts the celebration. The flower basket differs: it does its job on the
 * press itself.
 */
#include "scenes/story/BaratSwagat.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Random.h"
#include "frame/SceneRegistry.h"

using namespace eng::act;

namespace {
const char* const kHintKey = "RandomEffect";
constexpr float kHintEvery = 3.0f;
constexpr float kShowerGuard = 0.5f;  // a new shower only after this
constexpr float kCutHold = 5.0f;

struct Blinker {
    eng::Vec2 at;  // in the procession's space
    float scale;
};
// The loop in CreateAll runs over blinkers_ and indexes this table, so it needs at least as many
// rows as that array has slots.
constexpr Blinker kBlinkers[] = {
    {{280, 638}, 0.7f}, {{141, 632}, 0.5f}, {{436, 649}, 0.5f},
    {{356, 626}, 0.4f}, {{70, 626}, 0.45f},
};
const eng::Vec2 kFrameAt[] = {{98, 353}, {98, 235}, {670, 353}, {670, 185}};
const eng::Vec2 kToolAt[] = {{129, 395}, {124, 285}, {653, 438}, {631, 273}};

// Stopped at once so that nothing is emitted until a touch handler calls reset().
eng::ParticleSystem* idleEmitter(eng::Node* parent, const char* file, int z) {
    auto* p = eng::ParticleSystem::create(file);
    parent->addChild(p, z);
    p->stop();
    return p;
}
}  // namespace

BaratSwagat::BaratSwagat() : LevelScene("BaratSwagat") {}

bool BaratSwagat::buildContent() {
    CreateAll();
    if (isIphone5) background_->setScaleY(1.27f);
    schedule([this](float) { RandomEffect(); }, kHintEvery, kHintKey);
    return true;
}

void BaratSwagat::CreateAll() {
    auto& rnd = eng::Random::instance();
    procession_ = createSprite(this, numbered("Barat_Character%d.png", 1), {401, 519}, 2, 1, 1);
    for (size_t i = 0; i < blinkers_.size(); ++i) {
        const Blinker& b = kBlinkers[i];
        auto* eye = createSprite(procession_, "Men_Eb.png", b.at, 0, b.scale, b.scale);
        // Invisible between blinks: the loop below waits, shows it at once, keeps it for 0.2 s and
        // hides it again.
        eye->setOpacity(0);
        // Each man keeps his own steady blink interval, 2 to 4 s.
        float wait = 2.0f + 2.0f * rnd.uniform01();
        eye->runAction(
            repeatForever(sequence(delay(wait), fadeTo(0, 255), delay(0.2f), fadeTo(0, 0))));
        blinkers_[i] = eye;
    }

    for (int k = 1; k <= kTools; ++k) {
        auto* frame = createSprite(this, "Barat_tool.png", kFrameAt[k - 1], 6, 1, 1);
        if (k >= 3) frame->setFlippedX(true);
        toolFrames_[k - 1] = frame;
    }
    for (int k = 1; k <= kTools; ++k)
        panelTools_[k - 1] =
            createSprite(this, numbered("Barat_PanelTool%d.png", k), kToolAt[k - 1], 6, 1, 1);
    for (int k = 1; k <= kTools; ++k) {
        // The flower basket is carried as it stands in its frame.
        std::string image = k == kFlowerTool ? numbered("Barat_PanelTool%d.png", k)
                                             : numbered("Barat_UseTool%d.png", k);
        draggedTools_[k - 1] = createSprite(this, image, kParked, 6, 1, 1);
    }

    // The whole ribbon starts opaque, and onTouchMoved reads that opacity of 255 as "not cut yet".
    // The two cut pieces wait invisibly in front of the same spot.
    ribbons_[0] = createSprite(this, "Barat_Ribbon1.png", {384, 496}, 5, 1, 1);
    for (int n = 2; n <= 3; ++n) {
        ribbons_[n - 1] =
            createSprite(this, numbered("Barat_Ribbon%d.png", n), {402, 496}, 5, 1, 1);
        ribbons_[n - 1]->setOpacity(0);
    }

    // The animation runs all the time, even while parked; showing or hiding the marker is just a
    // change of position.
    marker_ = createSprite(this, "Indication1.png", kParked, 10, 1, 1);
    marker_->runAction(
        repeatForever(animate({"Indication1.png", "Indication2.png", "Indication3.png"}, 0.1f)));

    // Green whatever the files say.
    const eng::Color4F green{0, 1, 0, 1};
    lights_[0] = idleEmitter(this, "yellowlight1.plist", 9);
    lights_[1] = idleEmitter(this, "pinklight1.plist", 9);
    for (auto* l : lights_) {
        l->setStartColor(green);
        l->setEndColor(green);
    }

    shower_ = idleEmitter(this, "flowerFall_Main1.plist", 1000);
    shower_->setScaleY(-1);
    shower_->setPosition(LP(512, 384), 130 + LP(768, 1024));
}

void BaratSwagat::RandomEffect() {
    // The mask keeps two bits, giving 0 to 3, which fits the four panel tools. Another number of
    // tools needs another way to draw the index.
    uint32_t b = eng::Random::instance().next() & 3u;
    TapEffect(panelTools_[b]);
}

bool BaratSwagat::onTouchBegan(eng::Touch* touch) {
    eng::Vec2 p = touchPoint(touch);
    handleFrameButtons(p);
    for (int k = 1; k <= kTools; ++k) {
        eng::Sprite* panel = panelTools_[k - 1];
        if (!panel->getBoundingBox().containsPoint(p)) continue;
        TapItem();
        currentTool_ = k;
        if (k == kFlowerTool) {
            // The wait on the background keeps a quick second tap from
            // starting the shower over.
            if (background_->getNumberOfRunningActions() == 0) {
                used_[k - 1] = true;
                // With no current tool, lifting the finger still counts the basket in toolTouchEnd
                // but has nothing to send home.
                currentTool_ = 0;
                shower_->reset();
                background_->runAction(delay(kShowerGuard));
            }
            continue;
        }
        panel->setOpacity(0);
        eng::Sprite* dragged = draggedTools_[k - 1];
        // Carried 100 above the finger so that the hand does not cover it; onTouchMoved uses the
        // same offset.
        dragged->setPosition(p.x, p.y + 100);
        if (k == kRibbonTool) {
            marker_->setPosition(404, 492);
        } else {
            eng::ParticleSystem* glow = light(k);
            glow->setPosition(dragged->getPosition());
            glow->reset();
        }
    }
    return true;
}

void BaratSwagat::onTouchMoved(eng::Touch* touch) {
    const int k = currentTool_;
    // Leaves when no tool is held, which also keeps k - 1 from becoming -1 below, and for the
    // basket, which is not dragged.
    if (k != kRibbonTool && k != kFirstLight && k != kSecondLight) return;
    eng::Vec2 p = touchPoint(touch);
    eng::Sprite* dragged = draggedTools_[k - 1];
    dragged->setPosition(p.x, p.y + 100);
    dragged->setLocalZOrder(10);

    if (k == kFirstLight || k == kSecondLight) {
        light(k)->setPosition(dragged->getPosition());
        // The height limit is tested on the finger, not on the light 100 above it: with the finger
        // at y = 340 the light is at 440, yet it does not count.
        bool over = dragged->getBoundingBox().intersectsRect(procession_->getBoundingBox()) &&
                    p.y > kLightMinY;
        if (over) {
            // The first move over the procession starts the 2 s hold. Later moves find that action
            // running and leave it alone, so small movements do not restart the time.
            if (dragged->getNumberOfRunningActions() == 0)
                dragged->runAction(
                    sequence(delay(kLightHold), callFunc([this, k] { completeTool(k); })));
        } else {
            // Leaving the procession starts the hold over.
            dragged->stopAllActions();
        }
        return;
    }

    // Once the cut has begun to fade the whole ribbon, its opacity is below 255 and the scissors
    // no longer react.
    if (dragged->getBoundingBox().intersectsRect(marker_->getBoundingBox()) &&
        ribbons_[0]->getOpacity() == 255) {
        dragged->setPosition(358, 462);
        // Parking the marker takes the target away, so a further move does not start the snip
        // again.
        marker_->setPosition(kParked);
        dragged->runAction(
            sequence(animate({"Barat_UseTool1_1.png", "Barat_UseTool1.png"}, 0.1f, 2),
                     callFunc([this] { completeTool(kRibbonTool); })));
        // Lifting the finger must not cut the snip short.
        HoldTouchOFF(kCutHold);
    }
}

void BaratSwagat::completeTool(int k) {
    // Must be set before toolTouchEnd, whose count has to include this tool. Using a tool twice
    // sets the same flag again and adds nothing.
    used_[k - 1] = true;
    setParticle(this, frameCentre(), false);
    toolTouchEnd();
    if (k != kRibbonTool) return;
    // The whole ribbon fades out while the two pieces fade in over the same half second; then the
    // pieces drop 800 in one second.
    ribbons_[0]->runAction(fadeOut(0.5f));
    for (int n = 2; n <= 3; ++n)
        ribbons_[n - 1]->runAction(sequence(fadeIn(0.5f), moveBy(1.0f, {0, -800})));
}

void BaratSwagat::toolTouchEnd() {
    marker_->setPosition(kParked);
    for (auto* l : lights_)
        l->stop();

    // The done flag counts too, so the celebration happens once.
    int count = done_ ? 1 : 0;
    for (bool u : used_)
        count += u ? 1 : 0;
    // Four used tools give 4 and start the celebration. From then on done_ adds one, so the count
    // is 5 and this test fails.
    if (count == kTools) {
        done_ = true;
        setParticle(this, frameCentre(), true);
        revealNextButton(0.2f);
        for (auto* t : panelTools_)
            t->setPosition(kParked);
    }

    if (currentTool_ != 0) {
        eng::Sprite* panel = panelTools_[currentTool_ - 1];
        // The home position is read after the parking above, so the tool that completes the level
        // goes to the parking place instead of its frame.
        sendToolHome(draggedTools_[currentTool_ - 1], panel, panel->getPosition());
        currentTool_ = 0;
    }
}

void BaratSwagat::onTouchEnded(eng::Touch* touch) {
    logTouchEnd(touchPoint(touch));
    toolTouchEnd();
}

SHAADI_REGISTER_SCENE(BaratSwagat);
