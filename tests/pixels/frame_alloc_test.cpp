// The renderer allocates nothing per frame once its textures and label
// caches are warm: quads go into buffers made at start-up, draw calls into a
// list that keeps its capacity, labels are found without building a key.
// Counted with a replacement of the global operator new in this binary.
#include <cstdlib>
#include <new>

// GCC, optimising, sees our delete's free() meet our new's malloc() through
// the replaced operators and calls it a mismatch; the pairs here do match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include "engine/core/Label.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/pixels/PixelFixture.h"

namespace {
thread_local long g_news = 0;
thread_local bool g_counting = false;
}  // namespace

// Every plain and nothrow form, so that no allocation of this process pairs
// one of ours with one of the sanitizer's.
namespace {
void* counted(std::size_t n) noexcept {
    if (g_counting) ++g_news;
    return std::malloc(n ? n : 1);
}
}  // namespace
void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

class FrameAlloc : public PixelTest {};

TEST_F(FrameAlloc, AWarmFrameAllocatesNothing) {
    solid("a.png", 16, 16, kWhite);
    solid("b.png", 16, 16, kRed);
    int a = eng::Assets::instance().textureId("a.png");
    int b = eng::Assets::instance().textureId("b.png");
    std::vector<eng::Quad> quads;
    for (int i = 0; i < 3000; ++i) {
        eng::Quad q;
        q.texture = i % 3 ? a : b;  // batches broken now and then
        float x = float(i % 40) * 18, y = float(i / 40) * 12;
        q.v[0] = {x, y, 0, 1};
        q.v[1] = {x + 16, y, 1, 1};
        q.v[2] = {x + 16, y + 16, 1, 0};
        q.v[3] = {x, y + 16, 0, 0};
        quads.push_back(q);
    }
    eng::LabelDef label;
    label.text = "Baraat";
    label.dimensions = {200, 40};
    int target = gl_->createTarget(256, 256);
    auto frame = [&] {
        gl_->beginTarget(target);
        gl_->drawQuad(quads[0]);
        gl_->endTarget();
        gl_->beginFrame({768, 1024});
        for (const auto& q : quads)
            gl_->drawQuad(q);
        gl_->drawLabel(label, eng::Affine::identity(), label.dimensions, 255);
        eng::Quad shown = quads[1];
        shown.targetTexture = target;
        gl_->drawQuad(shown);
        gl_->endFrame();
    };
    frame();  // warm: textures, the label, the call list's capacity
    // The counter counts (the replacement is the one linked in).
    g_news = 0;
    g_counting = true;
    int* volatile probe = new int(1);
    delete probe;
    g_counting = false;
    ASSERT_EQ(g_news, 1);
    g_news = 0;
    g_counting = true;
    for (int i = 0; i < 3; ++i)
        frame();
    g_counting = false;
    EXPECT_EQ(g_news, 0);
    EXPECT_EQ(gl_->drawCallsLastFrame(), 3000 / 3 * 2 + 2);
    gl_->releaseTarget(target);
}
