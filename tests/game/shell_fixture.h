// Shared by the shell's scenario tests: an asset folder that is the real
// pack where it has a file, with plain placeholders (at the generator's
// catalogue sizes) for the shell's pictures it does not have yet, so that the
// shell's hit tests have boxes to hit. Tests read sizes from the sprites.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/media/Assets.h"
#include "engine/media/Sound.h"
#include "host/Harness.h"
#include "tests/support/Support.h"

namespace shell_test {

struct Placeholder {
    std::string name;
    int width, height;
};

inline std::vector<Placeholder> placeholders() {
    std::vector<Placeholder> v = {
        {"splash-screen.png", 768, 1280},
        {"MS_background.png", 768, 1024},
        {"MS_Character1_Item1.png", 720, 900},
        {"Men_Eb.png", 100, 36},
        {"Girl-Eb.png", 100, 36},
        {"Ms_title.png", 440, 170},
        {"MS_play-button.png", 200, 200},
        {"Policy.png", 110, 110},
        {"more-appss.png", 120, 120},
        {"rate-us.png", 120, 120},
        {"Sound-On.png", 120, 120},
        {"Sound-OFF.png", 120, 120},
        {"Level_bg.png", 768, 1024},
        {"setting_next.png", 90, 90},
        {"home.png", 90, 90},
        {"Level_title.png", 480, 120},
        {"video-button.png", 72, 72},
        {"Videopoup.png", 560, 420},
        {"VideoButton1.png", 190, 86},
        {"VideoButton2.png", 190, 86},
        {"Loadingbg.png", 768, 1280},
        {"LoadingText1.png", 520, 100},
        {"LoadingText2.png", 520, 100},
        {"Loadingloding.png", 500, 60},
        {"Loadingbar.png", 470, 36},
        {"setting_Menu.png", 90, 90},
        {"Setting_Camera.png", 90, 90},
    };
    for (int n = 1; n <= 17; ++n)
        v.push_back({"Level" + std::to_string(n) + ".png", 440, 580});
    return v;
}

// Folder under /tmp that lives as long as the object: the constructor fills it and the destructor
// deletes it. Its entries are links to the real pack's files, plus a written PNG for each
// placeholder name the pack lacks.
class AssetDir {
  public:
    AssetDir() {
        namespace fs = std::filesystem;
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/shaadi-shell-assets-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        std::error_code ec;
        fs::path pack = defaultAssetsDir();
        // The error_code overload returns false for a missing folder instead of throwing, so
        // without a pack the folder holds placeholders alone.
        if (fs::is_directory(pack, ec)) {
            // Each link stores e.path() as it stands, and a relative target would be resolved from
            // the link's own folder, so the pack's path has to be absolute.
            for (const auto& e : fs::directory_iterator(pack, ec))
                fs::create_symlink(e.path(), fs::path(dir_) / e.path().filename(), ec);
        }
        for (const auto& p : placeholders()) {
            fs::path f = fs::path(dir_) / p.name;
            // Has to run after the linking: exists() follows links, so a picture the pack already
            // has is kept and its placeholder skipped.
            if (fs::exists(f, ec)) continue;
            // Four bytes a pixel, all 200, which gives a light grey that is partly see-through;
            // Men_Eb.png takes 100 * 36 * 4 = 14400 bytes.
            eng::Image img{p.width, p.height,
                           std::vector<uint8_t>(static_cast<size_t>(p.width * p.height * 4), 200)};
            std::string err;
            eng::writePng(f.string(), img, err);
        }
    }
    ~AssetDir() {
        std::error_code ec;
        // remove_all deletes the links themselves and does not follow them, so the real pack stays
        // as it was.
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& path() const { return dir_; }

  private:
    std::string dir_;
};

inline const std::string& assets() {
    // Built on the first call and kept until the process exits, so the games of one test binary
    // share a single folder; a test that changes a file in it changes it for later tests too.
    static AssetDir dir;
    return dir.path();
}

inline HarnessOptions options(const std::string& scene = "") {
    HarnessOptions o;
    o.assets = assets();
    o.scene = scene;
    return o;
}

// Middle of the node's box in world coordinates, for aiming a tap; n must not be null.
inline eng::Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

// The host methods called since launch, in order.
inline std::vector<std::string> hostMethods() {
    std::vector<std::string> v;
    for (const auto& c : BridgeClass::calls())
        v.push_back(c.method);
    return v;
}

// Host methods called at or after game time t.
inline std::vector<std::string> hostMethodsSince(double t) {
    std::vector<std::string> v;
    // The 1e-6 margin keeps a call made at t whose stamp came out a rounding error lower: with t =
    // 3, a stamp of 2.9999995 still counts.
    for (const auto& c : BridgeClass::calls())
        if (c.t >= t - 1e-6) v.push_back(c.method);
    return v;
}

inline std::vector<eng::SoundCall> audioSince(Harness& h, double t) {
    std::vector<eng::SoundCall> v;
    for (const auto& c : h.sound().calls())
        if (c.t >= t - 1e-6) v.push_back(c);
    return v;
}

inline int countPlays(Harness& h, const std::string& file) {
    return testsupport::plays(h.sound(), file);
}

// Matches a whole line exactly, so part of a message is not found. The log is the process-wide
// instance and not one harness's own.
inline bool logHas(const std::string& line) {
    for (const auto& l : eng::Log::instance().lines())
        if (l == line) return true;
    return false;
}

}  // namespace shell_test
