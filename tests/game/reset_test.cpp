// One reset puts back every piece of process-wide state that registered,
// so a run never sees what the one before it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/core/Log.h"
#include "engine/core/Resettable.h"

namespace {

TEST(Reset, EveryRegisteredStateStartsAfresh) {
    const nlohmann::json fresh = [] {
        eng::Resettable::resetAll();
        return globalsJson();
    }();
    EXPECT_EQ(fresh["Music"], 1);
    EXPECT_EQ(fresh["whichLevel"], 0);

    Music = 0;
    whichLevel = 7;
    SFX = 9;
    isIphone5 = true;
    WhichDressTouch = 3;
    WhichNoseRingTouch = 2;
    BridgeClass::showBanner();
    eng::log("left over");
    ASSERT_NE(globalsJson(), fresh);
    ASSERT_FALSE(BridgeClass::calls().empty());

    eng::Resettable::resetAll();
    EXPECT_EQ(globalsJson(), fresh);
    EXPECT_TRUE(BridgeClass::calls().empty());
    EXPECT_TRUE(eng::Log::instance().lines().empty());
    const auto names = eng::Resettable::names();
    for (const char* n : {"log", "game globals", "bridge calls"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

}  // namespace
