// Internal to the GL backend: the renderer proper, shared by the window and
// the offscreen context. It owns GL objects only; the context belongs to
// whoever creates it (SDL's window, or OffscreenRenderer's EGL context).
#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/media/Assets.h"
#include "engine/render/gl/GlRenderer.h"

namespace eng::gl {

class GlCore : public GlRenderer {
  public:
    GlCore() = default;
    ~GlCore() override;
    // Creates the GL objects in the current context; `frameFbo` is what a
    // frame draws into (0 = the window's default framebuffer).
    bool initGl(Size pixels, std::string& error);

    void beginFrame(Size design) override;
    void drawQuad(const Quad& q) override;
    void drawLabel(const LabelDef& def, const Affine& world, Size box, int opacity) override;
    void endFrame() override;
    int createTarget(int width, int height) override;
    void releaseTarget(int id) override;
    void beginTarget(int id) override;
    void endTarget() override;
    void clearTarget(int id, Color4F c) override;
    void flush() override;
    bool readFrame(int& width, int& height, std::vector<uint8_t>& rgba) override;
    int drawCallsLastFrame() const override { return lastFrameCalls_; }
    LoadedPictures loaded() const override;
    void keepOnlyTextures(const std::vector<int>& keep) override;
    void preloadTexture(int id) override { textureFor(id); }

    void resize(Size pixels) override;
    Size pixelSize() const override { return pixels_; }
    void setBatching(bool on) override { batching_ = on; }
    void setTrimming(bool on) override { trimming_ = on; }
    void setSyncEvery(int frames) override { syncEvery_ = frames < 1 ? 1 : frames; }
    Stats stats() const override { return stats_; }
    void finish() override;

  protected:
    // The framebuffer frames go to, and making the context current again if
    // something else took the thread (offscreen renderers).
    virtual GLuint frameFramebuffer() const { return 0; }
    virtual void makeCurrent() {}
    virtual void onResize(Size) {}
    // A frame has gone to the driver.
    virtual void frameSubmitted() {}
    int syncEvery() const { return syncEvery_; }
    void releaseGl();

  private:
    struct Call {
        GLuint texture;
        BlendFunc blend;
        int firstQuad;
        int quads;
    };
    struct Target {
        GLuint fbo = 0, texture = 0;
        int width = 0, height = 0;
        bool live = false;
    };
    struct LabelKey {
        std::string text, font;
        float size, w, h, dw, dh, scale;
        int h_align, v_align, overflow;
    };
    struct LabelKeyView {
        std::string_view text, font;
        float size, w, h, dw, dh, scale;
        int h_align, v_align, overflow;
    };
    struct LabelHash {
        using is_transparent = void;
        size_t operator()(const LabelKeyView& k) const;
        size_t operator()(const LabelKey& k) const;
    };
    struct LabelEq {
        using is_transparent = void;
        static LabelKeyView view(const LabelKey& k);
        static const LabelKeyView& view(const LabelKeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const LabelKeyView &x = view(a), &y = view(b);
            return x.text == y.text && x.font == y.font && x.size == y.size && x.w == y.w &&
                   x.h == y.h && x.dw == y.dw && x.dh == y.dh && x.scale == y.scale &&
                   x.h_align == y.h_align && x.v_align == y.v_align && x.overflow == y.overflow;
        }
    };
    struct LabelTex {
        GLuint texture = 0;
        long long bytes = 0;
        long lastFrame = 0;
    };

    GLuint textureFor(int id);
    // Shrinks `q` to its texture's non-transparent box; false if nothing of
    // it can show.
    bool trim(Quad& q) const;
    // Queues a quad, joining the last call when texture and blend match;
    // returns where its vertices went.
    Vertex* append(GLuint tex, BlendFunc b, const Vertex (&v)[4]);
    void countPixels(const Quad& q, bool opaque);
    GLuint uploadImage(const Image& img);
    void flushPending();
    void bindCurrentTarget();
    void sweepLabels();

    Size pixels_;
    Size design_{768, 1024};
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    GLint uProj_ = -1, uTex_ = -1;
    std::vector<Vertex> verts_;  // kMaxQuads * 4, allocated once
    int quadCount_ = 0;
    std::vector<Call> calls_;
    std::vector<GLuint> textures_;  // by Assets texture id; 0 = not loaded yet
    std::vector<long long> textureBytes_;
    std::vector<bool> textureFailed_;
    // Per texture id: the uv box (v from the top row) outside which every
    // texel is transparent, one texel of margin kept so filtering is unchanged.
    struct UvBox {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        bool full() const { return u0 <= 0 && v0 <= 0 && u1 >= 1 && v1 >= 1; }
    };
    std::vector<UvBox> opaque_;
    std::vector<bool> solid_;  // every texel opaque
    bool trimming_ = true;
    std::vector<Target> targets_;
    std::vector<int> targetStack_;  // empty = the frame
    std::unordered_map<LabelKey, LabelTex, LabelHash, LabelEq> labels_;
    bool batching_ = true;
    int syncEvery_ = 30;
    bool inFrame_ = false;
    int frameCalls_ = 0, lastFrameCalls_ = 0;
    Stats stats_;
};

}  // namespace eng::gl
