/*
 * Switches the app's whole event dispatcher off and on for a screen, and records in heldOff_ that
 * input is off so that onExit() knows to undo it.
 */
#include "frame/ShellScreen.h"

#include "engine/run/Director.h"
#include "frame/FrameParts.h"

namespace {
const char* const kEnableKey = "EnableTouch";
}

ShellScreen::ShellScreen(const char* className) {
    setClassName(className);
}

void ShellScreen::setTouchRegister() {
    registerScreenInput(this, touchListener_, keyListener_);
}

void ShellScreen::DisableTouch() {
    heldOff_ = true;
    eng::Director::instance().events().setEnabled(false);
}

void ShellScreen::EnableTouch() {
    heldOff_ = false;
    eng::Director::instance().events().setEnabled(true);
}

void ShellScreen::HoldTouchOFF(float seconds) {
    DisableTouch();
    // Dropping the pending timer makes the latest call decide: a 2 s hold followed by a 1 s hold
    // ends 1 s after the second call.
    unschedule(kEnableKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableKey);
}

void ShellScreen::onTouchEnded(eng::Touch* touch) {
    writeTouchEndLine(touchEndCount_, touchPoint(touch));
}

eng::Vec2 ShellScreen::touchPoint(eng::Touch* t) const {
    return convertToNodeSpace(t->getLocation());
}

void ShellScreen::onExit() {
    if (heldOff_) EnableTouch();
    eng::Layer::onExit();
}
