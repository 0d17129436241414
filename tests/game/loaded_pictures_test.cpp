// The whole game with real rendering keeps, after every scene switch, only
// the pictures of the scene it runs (and of one fading in): memory follows
// the scene, not the history of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/Assets.h"
#include "engine/run/Director.h"
#include "host/Autoplay.h"
#include "host/Harness.h"
#ifdef SHAADI_HAVE_GL
#include "engine/render/gl/GlRenderer.h"
#endif

namespace {

#ifdef SHAADI_HAVE_GL
// Bytes a scene's pictures take once uploaded (4 a pixel).
long long pictureBytes(const std::vector<int>& ids) {
    auto& assets = eng::Assets::instance();
    long long bytes = 0;
    for (int id : ids)
        if (auto size = assets.imageSize(assets.textureName(id)))
            bytes += static_cast<long long>(size->width * size->height) * 4;
    return bytes;
}

// Draws through the real renderer and, on the first frame of every scene,
// holds what it keeps loaded against what the scene uses.
class SwitchWatch : public eng::Renderer {
  public:
    // A label's or target's bytes are not pictures; this is rounding room.
    static constexpr long long kMargin = 256 * 1024;

    explicit SwitchWatch(eng::Renderer& gl) : gl_(gl) {}
    void beginFrame(eng::Size design) override { gl_.beginFrame(design); }
    void drawQuad(const eng::Quad& q) override { gl_.drawQuad(q); }
    void drawLabel(const eng::LabelDef& d, const eng::Affine& w, eng::Size b, int o) override {
        gl_.drawLabel(d, w, b, o);
    }
    void endFrame() override {
        gl_.endFrame();
        auto& d = eng::Director::instance();
        eng::Scene* s = d.getRunningScene();
        if (s == last_) return;
        last_ = s;
        ++switches;
        std::vector<int> ids = s->textures();
        if (eng::Scene* in = d.getCurrentScene(); in != s) {
            std::vector<int> more = in->textures();
            ids.insert(ids.end(), more.begin(), more.end());
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        }
        const long long used = pictureBytes(ids), loaded = gl_.loaded().textureBytes;
        EXPECT_GT(loaded, 0) << sceneClassName(s);
        EXPECT_LE(loaded, used + kMargin)
            << sceneClassName(s) << " keeps " << loaded << " bytes of pictures, uses " << used;
    }
    int createTarget(int w, int h) override { return gl_.createTarget(w, h); }
    void releaseTarget(int id) override { gl_.releaseTarget(id); }
    void beginTarget(int id) override { gl_.beginTarget(id); }
    void endTarget() override { gl_.endTarget(); }
    void clearTarget(int id, eng::Color4F c) override { gl_.clearTarget(id, c); }
    void flush() override { gl_.flush(); }
    eng::LoadedPictures loaded() const override { return gl_.loaded(); }
    void keepOnlyTextures(const std::vector<int>& keep) override { gl_.keepOnlyTextures(keep); }
    void preloadTexture(int id) override { gl_.preloadTexture(id); }

    int switches = 0;

  private:
    eng::Renderer& gl_;
    eng::Scene* last_ = nullptr;
};

// The whole game in legs that run side by side: each starts where the
// last one stops (a fresh start there is a switch of its own to check).
struct Leg {
    const char* from;   // "" = from the launch
    const char* until;  // "" = to the bedroom's end
    int atLeast;        // switches it must see
};

class LoadedPictures : public ::testing::TestWithParam<Leg> {};

TEST_P(LoadedPictures, AfterEverySwitchOnlyTheRunningScenesStay) {
    const Leg leg = GetParam();
    // A small frame: pictures load at their own size whatever the window.
    std::string why;
    auto gl = eng::createOffscreenRenderer({96, 128}, why);
    if (!gl) GTEST_SKIP() << "no EGL context: " << why;
    SwitchWatch watch(*gl);
    HarnessOptions o;
    o.seed = 7;
    o.window = {96, 128};
    o.renderer = &watch;
    o.scene = leg.from;
    Harness h(o);
    HarnessFinger finger(h);
    Autoplay player(finger);
    bool arrived = false;
    player.onArrived = [&](const std::string& s) { arrived = arrived || s == leg.until; };
    while (!player.finished() && !player.stuck() && !h.ended() && !arrived) {
        player.beforeFrame();
        h.frame();
    }
    ASSERT_FALSE(player.stuck()) << player.error();
    EXPECT_TRUE(*leg.until ? arrived : player.finished()) << "the leg stopped short";
    EXPECT_GE(watch.switches, leg.atLeast);
}

INSTANTIATE_TEST_SUITE_P(WholeGame, LoadedPictures,
                         ::testing::Values(Leg{"", "CardView", 6},
                                           Leg{"CardView", "HandMehandi", 4},
                                           Leg{"HandMehandi", "SpaView", 3},
                                           Leg{"SpaView", "DressupView", 3},
                                           Leg{"DressupView", "Nikah", 4}, Leg{"Nikah", "", 3}),
                         [](const ::testing::TestParamInfo<Leg>& i) {
                             return std::string(*i.param.from ? i.param.from : "Launch") + "_on";
                         });
#endif

}  // namespace
