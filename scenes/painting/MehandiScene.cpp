/*
 * Runs a step-by-step painting scene whose progress lives in sprite opacities, node tags and
 * currentTool_. A touch begin picks a tool from the panel that is in, a move passes the drag to
 * that tool's move method, and a touch end puts the tool back and tests whether the scene is
 * complete. Painting works by erasing: a snapshot of the bare skin at z 7 hides the design at z 5,
 * and strokes rub the snapshot away. applicatorDone then leaves a finished picture for the water
 * to wash, and wetSkin leaves drops for the dryer. Actions on background_ serve as the shared
 * sound timer.
 */
#include "scenes/painting/MehandiScene.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "frame/LoadingScreen.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"
#include "scenes/dressup/PagedStrip.h"

using namespace eng::act;

namespace {

// Far enough up that a waiting tool cannot be touched, since onTouchBegan hit-tests the applicator
// on each touch, whatever panel is in.
constexpr float kRaised = 3000;  // held tools wait this far above their homes
constexpr float kPanelOut = 1000;
constexpr eng::Vec2 kApplicatorSparkleAt{384, 260};
constexpr eng::Vec2 kWashSparkleAt{384, 512};
constexpr eng::Vec2 kNailSparkleAt{387, 455};
// The applicator's tip, where the paste goes on, from the finger.
constexpr eng::Vec2 kApplicatorGrip{0, -80};
// Added to the finger's position to place the stamps: a finger at (400, 500) erases around (375,
// 300).
constexpr eng::Vec2 kPasteOffset{-25, -200};
// Opacity moved from the finished design to the red one on each washing move. From 255, 121 moves
// bring the finished design to 255 - 242 = 13, the first value not above kWashedAt.
constexpr int kWashStep = 2;
constexpr int kWashedAt = 14;

// Homes of the dryer, the water, the light and the (never seen) nail colour.
constexpr eng::Vec2 kToolHomes[] = {{409, 934}, {638, 908}, {382, 600}, {382, 600}};

// Straight to the sound engine, bypassing the tracked SFX id.
unsigned playDirect(const char* file) {
    // The returned id is the one handle for stopping this sound early, so a caller that needs to
    // stop it must keep the id.
    return eng::Director::instance().sound().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// An exact compare works because panels rest at y 0 or at kPanelOut. It also keeps a panel that is
// still sliding from taking touches in passing.
bool isIn(const eng::Node* panel) {
    return panel->getPositionY() == 0;
}

void panelIn(eng::Node* panel) {
    panel->runAction(easeElasticOut(moveTo(0.5f, {0, 0}), 0.5f));
}

void panelOut(eng::Node* panel) {
    panel->runAction(easeElasticOut(moveTo(0.5f, {0, kPanelOut}), 0.5f));
}

// Used both as a guard against taps on a node that is still animating and as a timer test, where a
// plain delay keeps the node busy.
bool idle(const eng::Node* n) {
    return n->getNumberOfRunningActions() == 0;
}

bool hits(const eng::Node* n, eng::Vec2 p) {
    return n->getBoundingBox().containsPoint(p);
}

// The arrows sit straight on the scene or on a panel, which are the space of `p`.
bool arrowHit(const eng::Sprite* arrow, eng::Vec2 p) {
    return arrowTakes(arrow->getParent(), arrow, p);
}

// Grows the frame from its current scale to 1, so callers first set the scale to 0.
void popIn(eng::Node* frame) {
    frame->runAction(easeElasticIn(scaleTo(0.2f, 1.0f), 0.2f));
}

}  // namespace

// The look is kept by reference, not copied, so it has to outlive the scene.
MehandiScene::MehandiScene(const MehandiLook& look) : LevelScene(look.className), look_(look) {}

// The table starts at Dryer, so tool 2 reads entry 0 and tool 5 reads entry 3. Not valid for None,
// which would index before the table.
eng::Vec2 MehandiScene::toolHome(int tool) const {
    return tool == Applicator ? look_.applicatorHome : kToolHomes[tool - 2];
}

eng::Vec2 MehandiScene::applicatorHidden() const {
    return look_.applicatorHome + eng::Vec2{0, kRaised};
}

// Builds the nodes that the touch handlers later use without null checks. The z values matter:
// reveal design 5, paint surface 7, finished pictures, nails and drops 9, panels 10, held tools
// 15.
bool MehandiScene::buildContent() {
    for (const auto& [picture, at] : look_.skin)
        skin_.push_back(createSprite(this, picture, at.at(T), 1, 1, 1));

    // The reveal, finished and red pictures share one position, so swapping one for another does
    // not shift the design on the skin.
    const eng::Vec2 designAt = look_.designAt.at(T);
    reveal_ = createSprite(this, numbered(look_.design, 1), designAt, 5, 1, 1);
    // Stays transparent until the applicator is first grabbed, because the surface holds no skin
    // snapshot to cover it before then.
    reveal_->setOpacity(0);
    finished_ = createSprite(this, numbered(look_.design, 1), designAt, 9, 1, 1);
    finished_->setOpacity(0);
    red_ = createSprite(this, numbered(look_.redDesign, 1), designAt, 9, 1, 1);
    red_->setOpacity(0);
    nails_ =
        createSprite(this, numbered(look_.nails, look_.nailsAtStart), look_.nailsAt.at(T), 9, 1, 1);
    nails_->setVisible(look_.nailsShownAtStart);
    for (const MehandiOverlay& o : look_.overlays) {
        eng::Sprite* s = createSprite(this, o.picture, o.at.at(T), 9, 1, 1);
        s->setFlippedY(o.flipY);
        overlays_.push_back(s);
    }

    buildToolPanel();

    dryerAir_ = eng::ParticleSystem::create("DryerParticle.plist");
    addChild(dryerAir_, 16);
    dryerAir_->setPosition(0, 0);
    // Stopped as soon as it is added, so no air shows until moveDryer starts it. The spray and the
    // light below are treated the same way.
    dryerAir_->stop();
    dryerAir_->setStartSize(10);
    dryerAir_->setSpeedVar(100);
    dryerAir_->setPosVar({20, 20});
    dryerAir_->setScaleX(-1);  // the air blows out of the nozzle, to the left

    waterSpray_ = eng::ParticleSystem::create("water1.plist");
    addChild(waterSpray_, 19);
    waterSpray_->setPosition(0, 0);
    waterSpray_->stop();
    waterSpray_->setStartSize(10);
    waterSpray_->setAngleVar(70);
    waterSpray_->setSpeedVar(100);
    waterSpray_->setGravity({-500, -500});
    waterSpray_->setPosVar({20, 20});

    buildItemPanel(designPanel_, look_.designThumb, look_.designBadgeAt, look_.designCloseAt);
    if (!isVideoUnlocked(look_.lockNumber)) {
        // Designs count from 1 and the arrays from 0, so designs 2, 4, 6, 8 and 10 light badges 1,
        // 3, 5, 7 and 9.
        for (int i = 2; i <= kMehandiItems; i += 2)
            designPanel_.badges[i - 1]->setOpacity(255);
    }
    // The nail panel gets badges too, but they stay transparent, as no nail colour is tied to the
    // video lock.
    buildItemPanel(nailPanel_, look_.nailThumb, {56, 67}, {42, 805});

    // Built here rather than in the constructor because it is given the scene to work on.
    // onTouchBegan dereferences it unchecked, so it must exist before the first touch.
    popup_.emplace(this);

    surface_.create(this, 7, 0.8f);
    // The markers sit on the points of the look and record which parts of the design have been
    // painted.
    markers_.create(this, look_.points, 100);
    for (int i = 0; i < kMehandiPoints; ++i) {
        const eng::Vec2 p = look_.points[i];
        dropSpots_[i] = {i < 40 ? p.x + look_.dropShift : p.x - look_.dropShift, p.y};
        drops_[i] = createSprite(this, "Drop.png", dropSpots_[i], 9, 1, 1);
        drops_[i]->setOpacity(0);
    }
    // The frame buttons come next in this scene's order, so among the z-10
    // nodes they draw above the panels.
    homeButton_->setLocalZOrder(10);
    nextButton_->setLocalZOrder(10);
    cameraButton_->setLocalZOrder(10);

    yellowLight_ = eng::ParticleSystem::create("yellowlight1.plist");
    addChild(yellowLight_, 9);
    yellowLight_->setPosition(0, 0);
    yellowLight_->stop();

    // Pulsing from the start but transparent: only opacity 255 makes it a
    // button.
    nextButton_->setOpacity(0);
    nextButton_->runAction(repeatForever(sequence(scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1.0f))));

    background_->setScaleY(1.27f);
    for (size_t i = 0; i < overlays_.size(); ++i)
        overlays_[i]->setScaleY(look_.overlays[i].scaleY);
    return true;
}

void MehandiScene::buildToolPanel() {
    toolPanel_ = eng::Layer::create();
    addChild(toolPanel_, 10);
    toolPanel_->setPosition(0, 0);
    // Two pages share the same slots: tools 1 to 3 fill the first page, and tools 4 and 5 reuse x
    // 180 and 380 on the second.
    const float xs[] = {180, 380, 580, 180, 380};
    for (int i = 0; i < kMehandiTools; ++i) {
        eng::Sprite* frame = createSprite(toolPanel_, "HM_penal.png", {xs[i], T + 909}, 0, 1, 1);
        const eng::Size s = frame->getContentSize();
        eng::Sprite* icon = createSprite(frame, numbered("HM_PanelTool%d.png", i + 1),
                                         {s.width / 2, s.height / 2}, 0, 1, 1);
        const int tool = i + 1;
        // Dimmed because their work is not ready yet: applicatorDone lights the water and wetSkin
        // lights the dryer.
        if (tool == Dryer || tool == Water) icon->setOpacity(150);
        // These two belong to the second page. Scale 0 hides them and also fails the scale test in
        // touchToolPanel.
        if (tool == YellowLight || tool == NailColour) frame->setScale(0);
        toolFrames_[i] = frame;
        toolIcons_[i] = icon;

        // The held tool is a child of the scene, not of the panel, so it stays with the finger
        // when the panel slides away.
        eng::Sprite* held = createSprite(this, numbered("HM_UseTool%d.png", tool),
                                         toolHome(tool) + eng::Vec2{0, kRaised}, 15, 1, 1);
        if (tool == Applicator) held->setRotation(-35);
        heldTools_[i] = held;
    }
    toolNext_ = createSprite(toolPanel_, "Next.png", {722, T + 916}, 0, 1, 1);
    toolPrevious_ = createSprite(toolPanel_, "Next.png", {50, T + 908}, 0, 1, 1);
    toolPrevious_->setFlippedX(true);
    toolPrevious_->setOpacity(150);
}

// Fills a panel and leaves it above the frame. The caller's struct receives the nodes, so one
// routine serves both designs and nail colours.
void MehandiScene::buildItemPanel(MehandiPanel& panel, const char* thumb, eng::Vec2 badgeAt,
                                  eng::Vec2 closeAt) {
    panel.layer = eng::Layer::create();
    addChild(panel.layer, 10);
    panel.layer->setPosition(0, kPanelOut);
    for (int i = 0; i < kMehandiItems; ++i) {
        const int n = i + 1;
        // Two items to a page, odd numbers on the left and even ones on the right: items 3 and 4
        // take the same places as 1 and 2.
        const float x = n % 2 == 1 ? 260.0f : 560.0f;
        eng::Sprite* frame = createSprite(panel.layer, "HM_penal.png", {x, T + 909}, 0, 1, 1);
        const eng::Size s = frame->getContentSize();
        eng::Sprite* t =
            createSprite(frame, numbered(thumb, n), {s.width / 2, s.height / 2}, 0, 1, 1);
        // The badge hangs on the thumbnail, which hangs on the frame, so paging scales all three
        // together.
        eng::Sprite* badge = createSprite(t, "video-button.png", badgeAt, 5, 1, 1);
        badge->setOpacity(0);
        if (n > 2) frame->setScale(0);
        panel.frames[i] = frame;
        panel.thumbs[i] = t;
        panel.badges[i] = badge;
    }
    panel.next = createSprite(panel.layer, "Next.png", {722, T + 908}, 0, 1, 1);
    panel.previous = createSprite(panel.layer, "Next.png", {50, T + 908}, 0, 1, 1);
    panel.previous->setFlippedX(true);
    panel.previous->setOpacity(150);
    panel.close = createSprite(panel.layer, "setting_close.png", closeAt, 0, 1, 1);
}

// --- the paint surface ------------------------------------------------------

void MehandiScene::drawTexture(eng::Touch* touch, eng::Vec2 offset) {
    surface_.drawTouch(touch, offset);
}

void MehandiScene::reSetDraw() {
    // With no design chosen (0) the reveal layer keeps its last picture:
    // there is no design 0 to load.
    if (designNumber_ >= 1 && designNumber_ <= kMehandiItems)
        reveal_->setTexture(numbered(look_.design, designNumber_));
    // Nails and overlays are left out because they are at z 9, above the surface, and show without
    // being in the snapshot.
    std::vector<eng::Node*> snapshot{background_};
    snapshot.insert(snapshot.end(), skin_.begin(), skin_.end());
    surface_.reset(snapshot);
}

// --- paging -------------------------------------------------------------------

void MehandiScene::BPNextPreviousManage() {
    for (eng::Sprite* f : toolFrames_) {
        // Stopping first matters: a pop-in still running would scale a frame of the old page back
        // up after it was set to 0.
        f->stopAllActions();
        f->setScale(0);
    }
    toolNext_->setOpacity(toolPage_ == 1 ? kArrowDimmed : kArrowLit);
    toolPrevious_->setOpacity(toolPage_ != 0 ? kArrowLit : kArrowDimmed);
    if (toolPage_ == 1) {
        popIn(toolFrames_[3]);
        popIn(toolFrames_[4]);
    } else {
        for (int i = 0; i < 3; ++i)
            popIn(toolFrames_[i]);
    }
}

// Shows two of the ten items. Pages run from 0 to 4: page 3 shows indices 6 and 7, which are items
// 7 and 8, and page 4 dims the next arrow.
void MehandiScene::pageItems(MehandiPanel& panel, int page) {
    for (eng::Sprite* f : panel.frames) {
        f->stopAllActions();
        f->setScale(0);
    }
    panel.next->setOpacity(page == 4 ? kArrowDimmed : kArrowLit);
    panel.previous->setOpacity(page != 0 ? kArrowLit : kArrowDimmed);
    for (int i = 2 * page; i < 2 * page + 2; ++i) {
        if (i >= 0 && i < kMehandiItems) popIn(panel.frames[i]);
    }
    eng::log("Mnextprevious%d", page);
}

void MehandiScene::M_NextPreviousManage() {
    pageItems(designPanel_, designPage_);
}

void MehandiScene::N_NextPreviousManage() {
    pageItems(nailPanel_, nailPage_);
}

// --- touches ------------------------------------------------------------------

bool MehandiScene::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 p = touchPoint(touch);

    if (popup_->isShown()) {
        // The callback clears all the design badges at once, because one lock covers every even
        // design.
        popup_->handleTouch(p, look_.lockNumber, [this] {
            for (eng::Sprite* b : designPanel_.badges)
                b->setOpacity(0);
        });
    }
    // While the popup is up it takes every touch.
    if (popup_->isOpen()) return true;

    // The else-if chain gives the touch to one panel at most, so a tap that swaps panels does not
    // also act on the new one.
    if (isIn(toolPanel_)) {
        touchToolPanel(p);
    } else if (isIn(designPanel_.layer)) {
        touchDesignPanel(p);
    } else if (isIn(nailPanel_.layer)) {
        touchNailPanel(p);
    }

    // Tested after the panels and whatever tool is current, so the applicator can be picked up
    // again without going back to the tool panel.
    eng::Sprite* applicator = heldTool(Applicator);
    if (hits(applicator, p)) {
        currentTool_ = Applicator;
        applicatorHeld_ = true;
        // True on the first grab after a different design was chosen. Later grabs skip the reset,
        // which would cover the strokes already painted.
        if (designNumber_ != lastDrawnDesign_) {
            lastDrawnDesign_ = designNumber_;
            reveal_->setOpacity(255);
            reSetDraw();
        }
        return true;
    }

    touchFrameButtons(p);
    return true;
}

void MehandiScene::touchToolPanel(eng::Vec2 p) {
    for (int tool = 1; tool <= kMehandiTools; ++tool) {
        eng::Sprite* frame = toolFrame(tool);
        // A frame on the hidden page has scale 0, and one still popping in is busy, so neither can
        // be picked. Exact scale 1 means the pop-in has finished.
        if (!hits(frame, p) || !idle(frame) || frame->getOpacity() != 255 ||
            frame->getScale() != 1.0f)
            continue;
        currentTool_ = tool;
        TapItem();
        TapEffect(toolIcon(tool));
        if (tool == Applicator) {
            panelOut(toolPanel_);
            panelIn(designPanel_.layer);
            // The page is reset before the refresh, so the panel opens on its first two designs
            // every time.
            designPage_ = 0;
            M_NextPreviousManage();
            // Brings the applicator down on the first pick only, when design 1 is already preset.
            // After that, selectDesign brings it back when needed.
            if (!applicatorPlaced_) {
                applicatorPlaced_ = true;
                heldTool(Applicator)->runAction(moveTo(0.2f, look_.applicatorHome));
            }
        } else if (tool == YellowLight) {
            yellowLight_->start();
        } else if (tool == NailColour) {
            panelOut(toolPanel_);
            panelIn(nailPanel_.layer);
            nailPage_ = 0;
            N_NextPreviousManage();
        }
    }
    if (arrowHit(toolNext_, p)) {
        TapItem();
        TapEffect(toolNext_);
        ++toolPage_;
        BPNextPreviousManage();
    } else if (arrowHit(toolPrevious_, p)) {
        TapItem();
        TapEffect(toolPrevious_);
        --toolPage_;
        BPNextPreviousManage();
    }
}

// Handles the close button and arrows first, then the frames. Paging leaves the frames at scale 0
// with some of them animating, so the same touch cannot also select a design.
void MehandiScene::touchDesignPanel(eng::Vec2 p) {
    MehandiPanel& panel = designPanel_;
    if (hits(panel.close, p) && idle(panel.close)) {
        TapEffect(panel.close);
        TapButton();
        panelOut(panel.layer);
        panelIn(toolPanel_);
        heldTool(Applicator)->runAction(moveTo(0.2f, applicatorHidden()));
        // With no design chosen, selectDesign has to run before painting goes on; it also fetches
        // the applicator back down.
        designNumber_ = 0;
    } else if (arrowHit(panel.next, p)) {
        TapItem();
        TapEffect(panel.next);
        ++designPage_;
        M_NextPreviousManage();
    } else if (arrowHit(panel.previous, p)) {
        TapItem();
        TapEffect(panel.previous);
        --designPage_;
        M_NextPreviousManage();
    }
    for (int i = 1; i <= kMehandiItems; ++i) {
        eng::Sprite* frame = panel.frames[i - 1];
        if (hits(frame, p) && frame->getScale() > 0 && idle(frame)) selectDesign(i);
    }
}

// Restarts the painting with design i, from 1 to 10. The surface, the finished pictures, the
// markers and the drops are all reset, so nothing of an earlier design remains, even when the same
// one is picked again.
void MehandiScene::selectDesign(int i) {
    designNumber_ = i;
    TapButton();
    TapEffect(designPanel_.frames[i - 1]);
    reveal_->setTexture(numbered(look_.design, i));
    // A locked design still goes on the skin; the popup only offers the video.
    if (i % 2 == 0 && !isVideoUnlocked(look_.lockNumber)) popup_->show();
    finished_->setTexture(numbered(look_.design, i));
    red_->setTexture(numbered(look_.redDesign, i));
    reSetDraw();
    finished_->setOpacity(0);
    red_->setOpacity(0);
    // The count and the marks must be cleared together, or the count would no longer match the
    // markers that are set.
    markerCount_ = 0;
    markers_.reset();
    for (eng::Sprite* d : drops_) {
        // The drops animate in an endless loop, so hiding them is not enough to end the motion.
        d->stopAllActions();
        d->setOpacity(0);
    }
    eng::Sprite* applicator = heldTool(Applicator);
    if (applicator->getPosition() != look_.applicatorHome)
        applicator->runAction(moveTo(0.2f, look_.applicatorHome));
}

void MehandiScene::touchNailPanel(eng::Vec2 p) {
    MehandiPanel& panel = nailPanel_;
    if (hits(panel.close, p) && idle(panel.close)) {
        TapEffect(panel.close);
        TapButton();
        panelOut(panel.layer);
        panelIn(toolPanel_);
    } else if (arrowHit(panel.next, p)) {
        TapItem();
        TapEffect(panel.next);
        ++nailPage_;
        N_NextPreviousManage();
    } else if (arrowHit(panel.previous, p)) {
        TapItem();
        TapEffect(panel.previous);
        --nailPage_;
        N_NextPreviousManage();
    }
    for (int i = 1; i <= kMehandiItems; ++i) {
        eng::Sprite* frame = panel.frames[i - 1];
        if (!hits(frame, p) || !(frame->getScale() > 0) || !idle(frame)) continue;
        TapButton();
        TapEffect(frame);
        nails_->setVisible(true);
        nails_->setTexture(numbered(look_.nails, i));
        setParticle(this, kNailSparkleAt, false);
        // The tag records that a colour has been picked. toolTouchEnd reads it as one of its three
        // conditions for the next button.
        toolFrame(NailColour)->setTag(1);
    }
}

// Returns true if a button took the touch. Home is tested first, and next counts only at full
// opacity.
bool MehandiScene::touchFrameButtons(eng::Vec2 p) {
    if (hits(homeButton_, p)) {
        HoldTouchOFF(2.0f);
        TapItem();
        TapEffect(homeButton_);
        if (look_.home == MehandiLook::Home::Frame) {
            runLeaveSequence("LevelScreen", homeButton_);
        } else {
            // A short look at the overlay, then a fade to the map: no
            // interstitial on this way out.
            addLoadingOverlay(this);
            background_->runAction(
                sequence(delay(0.5f), callFunc([] {
                             // If the map scene cannot be created, the current scene stays instead
                             // of being replaced by null.
                             if (eng::Scene* map = createSceneByName("LevelScreen"))
                                 eng::Director::instance().replaceScene(map, 1.0f);
                         })));
        }
        return true;
    }
    if (nextButton_->getOpacity() == 255 && hits(nextButton_, p)) {
        playSFX("next level.mp3");
        HoldTouchOFF(2.0f);
        TapItem();
        TapEffect(nextButton_);
        runLeaveSequence(row().nextScene, homeButton_);
        return true;
    }
    return false;
}

// Works by the current tool alone, so once a step has finished and set None, the rest of the same
// drag does nothing.
void MehandiScene::onTouchMoved(eng::Touch* touch) {
    const eng::Vec2 p = touchPoint(touch);
    switch (currentTool_) {
        case Applicator:
            moveApplicator(touch, p);
            break;
        case Water:
            moveWater(p);
            break;
        case Dryer:
            moveDryer(p);
            break;
        case YellowLight:
            moveYellowLight(p);
            break;
        default:
            break;
    }
}

void MehandiScene::moveApplicator(eng::Touch* touch, eng::Vec2 p) {
    if (!applicatorHeld_) return;
    heldTool(Applicator)->setPosition(p + kApplicatorGrip);
    // Drawing comes before the marker test because drawing is what moves the brush whose box the
    // markers are compared with.
    drawTexture(touch, kPasteOffset);
    if (idle(background_)) {
        // The delay does nothing but keep background_ busy, which limits the rubbing sound to one
        // start per 0.68 seconds however many moves arrive.
        background_->runAction(delay(0.68f));
        playSFX("Rub Sound3.mp3");
    }
    markers_.markUnder(surface_, markerCount_, [this](int count) {
        if (count == kMehandiPoints) applicatorDone();
    });
}

// Ends the painting step once all the markers are covered and prepares the washing.
void MehandiScene::applicatorDone() {
    HoldTouchOFF(1.0f);
    // The held flag stays set: only a touch end with the applicator as the
    // tool clears it, so a later drag from the applicator's frame brings it
    // back to the finger.
    currentTool_ = None;
    setParticle(this, kApplicatorSparkleAt, false);
    panelOut(designPanel_.layer);
    // Ends any slide still running on the tool panel, so two moves do not pull it in different
    // directions.
    toolPanel_->stopAllActions();
    panelIn(toolPanel_);
    heldTool(Applicator)->runAction(moveTo(0.1f, applicatorHidden()));
    // The fresh snapshot hides the reveal layer again, and finished_ takes its place above the
    // surface, where its opacity can be faded by the water.
    reSetDraw();
    finished_->setOpacity(255);
    toolIcon(Water)->setOpacity(255);
}

// Puts the bottle 100 above the finger and the spray at its nozzle: a finger at (300, 400) gives a
// bottle at (300, 500) and a spray at (235, 540).
void MehandiScene::moveWater(eng::Vec2 p) {
    eng::Sprite* held = heldTool(Water);
    // Opacity 255 marks the first move of a drag. Setting it to 0 keeps later moves from starting
    // the spray again.
    if (toolIcon(Water)->getOpacity() == 255) {
        toolIcon(Water)->setOpacity(0);  // the bottle is in the hand
        waterSpray_->start();
    }
    held->setPosition(p.x, p.y + 100);
    waterSpray_->setPosition(held->getPositionX() - 65, held->getPositionY() + 40);
    // Nothing is washed while the bottle is off the design, or when no finished design is showing,
    // so the subtraction below starts from a value above 0.
    if (!held->getBoundingBox().intersectsRect(finished_->getBoundingBox()) ||
        finished_->getOpacity() == 0)
        return;
    if (idle(background_)) {
        background_->runAction(delay(0.4f));
        // Kept so that onTouchEnded can cut the sound off when the finger lifts.
        showerSoundId_ = playDirect("shower.mp3");
    }
    finished_->setOpacity(finished_->getOpacity() - kWashStep);
    red_->setOpacity(red_->getOpacity() + kWashStep);
    if (finished_->getOpacity() <= kWashedAt) wetSkin();
}

// Completes the fade, since the steps stop near 13 and 242 rather than at 0 and 255, then sets the
// drops going.
void MehandiScene::wetSkin() {
    finished_->setOpacity(0);
    red_->setOpacity(255);
    for (int i = 0; i < kMehandiPoints; ++i) {
        eng::Sprite* d = drops_[i];
        // Back on its own point: a drop stopped mid-fall would otherwise
        // start its next cycle lower each time.
        d->setPosition(dropSpots_[i]);
        d->setOpacity(255);
        d->setScale(0.3f);
        // Each cycle falls 5 while the drop grows and 5 while it shrinks, then jumps up 10 in no
        // time, so the net movement is 0 and the drop does not creep down the skin.
        d->runAction(repeatForever(sequence(spawn(scaleTo(1.0f, 0.3f), moveBy(1.0f, {0, -5})),
                                            spawn(scaleTo(1.0f, 0.0f), moveBy(1.0f, {0, -5})),
                                            moveBy(0.0f, {0, 10}))));
    }
    // With None set, toolTouchEnd returns before it would light the icon again and move the bottle
    // off its parking place. That is also why the spray is stopped here.
    currentTool_ = None;
    toolIcon(Water)->setOpacity(150);
    heldTool(Water)->setPosition(kParked);
    waterSpray_->stop();
    toolIcon(Dryer)->setOpacity(255);
    setParticle(this, kWashSparkleAt, false);
}

// Dries the drops touched by the dryer's box and finishes when the last one goes.
void MehandiScene::moveDryer(eng::Vec2 p) {
    eng::Sprite* held = heldTool(Dryer);
    if (toolIcon(Dryer)->getOpacity() == 255) {
        toolIcon(Dryer)->setOpacity(0);
        dryerAir_->start();
    }
    if (idle(background_)) {
        playDirect("blower.mp3");
        background_->runAction(delay(look_.blowerPeriod));
    }
    held->setPosition(p.x, p.y + 70);
    dryerAir_->setPosition(held->getPositionX() - 130, held->getPositionY() + 65);
    for (eng::Sprite* d : drops_) {
        // Drops start at opacity 0, so only a wet one gets past this test. A drag before the
        // washing therefore never reaches the count below, although every drop would pass as dry.
        if (d->getOpacity() != 255 || !held->getBoundingBox().intersectsRect(d->getBoundingBox()))
            continue;
        d->stopAllActions();
        d->setOpacity(0);
        int dry = 0;
        // Recounted after each drop that dries, so the step ends on the very move that removes the
        // last of the 82.
        for (const eng::Sprite* e : drops_)
            dry += e->getOpacity() == 0 ? 1 : 0;
        if (dry == kMehandiPoints) {
            // Must be set before the finger lifts, as the following toolTouchEnd reads it to
            // decide on the next button.
            driedFlag_ = 1;
            setParticle(this, frameCentre(), false);
            toolIcon(Dryer)->setOpacity(150);
            currentTool_ = None;
            held->setPosition(kParked);
            dryerAir_->stop();
        }
    }
}

// Times how long the light stays over the skin, using an action on the held tool as the clock.
void MehandiScene::moveYellowLight(eng::Vec2 p) {
    eng::Sprite* held = heldTool(YellowLight);
    held->setPosition(p.x, p.y + 100);
    yellowLight_->setPosition(p.x, p.y + 100);
    bool over = false;
    // The markers stand in for the skin's outline. The test uses their boxes, so it works although
    // they are invisible.
    for (const eng::Sprite* m : markers_.sprites()) {
        if (held->getBoundingBox().intersectsRect(m->getBoundingBox())) {
            over = true;
            break;
        }
    }
    if (!over) {
        // The idle test lets one countdown run undisturbed through later moves, while leaving the
        // skin cancels it.
        held->stopAllActions();  // off the skin: the second starts over
    } else if (idle(held)) {
        held->runAction(
            sequence(delay(look_.yellowLightHold), callFunc([this] { yellowLightDone(); })));
    }
}

void MehandiScene::yellowLightDone() {
    // The tag has to be set before toolTouchEnd is called, because that call may be the one that
    // completes the scene.
    toolFrame(YellowLight)->setTag(1);
    StopSFX();
    setParticle(this, frameCentre(), false);
    toolTouchEnd();
}

void MehandiScene::toolTouchEnd() {
    // Runs ahead of the None return, because drying sets None before the finger lifts and may be
    // the last condition met. The scene's tag 2 makes the reward happen once.
    if (driedFlag_ == 1 && toolFrame(YellowLight)->getTag() == 1 &&
        toolFrame(NailColour)->getTag() == 1 && getTag() != 2) {
        setTag(2);
        nextButton_->setOpacity(255);
        setParticle(this, frameCentre(), true);
    }
    yellowLight_->stop();
    if (currentTool_ == None) return;
    if (currentTool_ == Applicator) {
        applicatorHeld_ = false;
        // The applicator waits within reach while the designs are open; otherwise it goes back
        // above the frame.
        heldTool(Applicator)
            ->setPosition(isIn(designPanel_.layer) ? look_.applicatorHome : applicatorHidden());
    } else {
        waterSpray_->stop();
        dryerAir_->stop();
        // Lighting the icon again re-arms the opacity 255 test, so the next drag with the water or
        // dryer restarts its particles.
        toolIcon(currentTool_)->setOpacity(255);
        heldTool(currentTool_)->setPosition(toolHome(currentTool_) + eng::Vec2{0, 1000});
    }
    currentTool_ = None;
}

void MehandiScene::onTouchEnded(eng::Touch* touch) {
    // The shower was played outside the tracked effects, so it is stopped by its own id.
    eng::Director::instance().sound().stopEffect(showerSoundId_);
    toolTouchEnd();
    logTouchEnd(touchPoint(touch));
}
