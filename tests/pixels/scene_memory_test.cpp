// Pictures follow the scene: a switch frees what the scene left behind uses
// and nothing the new one shows; a fade loads the incoming scene's pictures
// before it shows; a picture freed and needed again draws as before.
#include "engine/core/Sprite.h"
#include "tests/pixels/PixelFixture.h"

namespace {

class SceneMemory : public PixelTest {
  protected:
    void SetUp() override {
        PixelTest::SetUp();
        if (!gl_) return;
        solid("red.png", 64, 32, kRed);      // 8 KiB
        solid("green.png", 32, 32, kGreen);  // 4 KiB
        solid("blue.png", 16, 16, kBlue);    // 1 KiB
    }
    static eng::Scene* sceneOf(std::initializer_list<const char*> pictures) {
        auto* s = eng::Scene::create();
        float x = 100;
        for (const char* p : pictures) {
            auto* sp = eng::Sprite::create(p);
            sp->setPosition(x, 100);
            s->addChild(sp);
            x += 200;
        }
        return s;
    }
    long long textureBytes() const { return gl_->loaded().textureBytes; }
};

TEST_F(SceneMemory, ASwitchKeepsOnlyWhatTheNewSceneShows) {
    auto& d = eng::Director::instance();
    d.replaceScene(sceneOf({"red.png", "blue.png"}));
    draw();
    EXPECT_EQ(textureBytes(), 64 * 32 * 4 + 16 * 16 * 4);
    EXPECT_TRUE(near(at(100, 100), kRed));

    d.replaceScene(sceneOf({"green.png", "blue.png"}));
    draw();
    EXPECT_EQ(gl_->loaded().textures, 2);
    EXPECT_EQ(textureBytes(), 32 * 32 * 4 + 16 * 16 * 4);
    EXPECT_TRUE(near(at(100, 100), kGreen));
    EXPECT_TRUE(near(at(300, 100), kBlue));

    // Freed, then wanted again: loaded again and drawn as before.
    d.replaceScene(sceneOf({"red.png"}));
    draw();
    EXPECT_EQ(textureBytes(), 64 * 32 * 4);
    EXPECT_TRUE(near(at(100, 100), kRed));
}

TEST_F(SceneMemory, AFadeLoadsTheIncomingPicturesBeforeTheyShowAndFreesTheOldAfter) {
    auto& d = eng::Director::instance();
    d.replaceScene(sceneOf({"red.png"}));
    draw();
    d.replaceScene(sceneOf({"green.png", "blue.png"}), 0.5f);
    const int half = static_cast<int>(0.25 / harness_->frameSeconds());
    // The first frame of the fade still shows the old scene; the incoming
    // scene's pictures come in over the frames before the middle.
    draw();
    EXPECT_LT(textureBytes(), 64 * 32 * 4 + 32 * 32 * 4 + 16 * 16 * 4);
    for (int i = 1; i < half - 1; ++i)
        draw();
    EXPECT_EQ(textureBytes(), 64 * 32 * 4 + 32 * 32 * 4 + 16 * 16 * 4);
    harness_->advance(0.5);
    draw();
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(textureBytes(), 32 * 32 * 4 + 16 * 16 * 4);
    EXPECT_TRUE(near(at(100, 100), kGreen));
}

TEST_F(SceneMemory, APictureSetLaterInTheSceneStillDraws) {
    auto& d = eng::Director::instance();
    auto* s = sceneOf({"red.png"});
    d.replaceScene(s);
    draw();
    d.replaceScene(sceneOf({"blue.png"}));
    draw();
    // A sprite made after the switch from a picture just freed.
    auto* late = eng::Sprite::create("red.png");
    late->setPosition(500, 500);
    d.getRunningScene()->addChild(late);
    draw();
    EXPECT_TRUE(near(at(500, 500), kRed));
}

}  // namespace
