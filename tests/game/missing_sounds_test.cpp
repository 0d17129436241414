// A sound the game plays that would not load in the window is among the
// dump's missing assets in a headless run too.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/Harness.h"

TEST(MissingSounds, ABrokenMusicFileIsAMissingAssetInTheDump) {
    char tmpl[] = "/tmp/shaadi-sounds-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    // The launch music cut inside its first frame.
    std::ofstream(dir + "/BackGround.mp3", std::ios::binary)
        << std::string("\xFF\xFB\x90\x00", 4) + std::string(100, 'x');
    {
        HarnessOptions o;
        o.assets = dir;
        Harness h(o);
        h.advance(1);
        nlohmann::json d = h.dump();
        auto missing = d["missingAssets"].get<std::vector<std::string>>();
        EXPECT_NE(std::find(missing.begin(), missing.end(), "BackGround.mp3"), missing.end());
        bool logged = false;
        for (const auto& l : d["log"])
            logged |= l.get<std::string>().find("cut short") != std::string::npos;
        EXPECT_TRUE(logged);
    }
    std::filesystem::remove_all(dir);
}
