/*
 * Turns quads and labels into GLES 2.0 draw calls. drawQuad and drawLabel resolve a texture,
 * loading or rasterising it on first use, and append copies the four vertices to one shared queue.
 * flushPending then uploads that queue and issues one draw per run of equal texture and blend. The
 * queue carries no record of its target or projection, so the methods that change the target, the
 * design size or the pixel size flush first, as do those that delete textures. The GL context must
 * be current when initGl runs and again when releaseGl frees its objects.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

#include "engine/core/Log.h"
#include "engine/media/Assets.h"
#include "engine/render/gl/GlCore.h"
#include "engine/render/gl/Text.h"

namespace eng::gl {

namespace {

constexpr int kMaxQuads = 16384;  // 65536 vertices: the reach of 16-bit indices
// Marks "no texture bound yet" while a batch is drawn; 0 would not do, because it is GL's own
// default texture name.
constexpr GLuint kNoTexture = 0xffffffffu;
// Not a GL blend function: the key of calls drawn with blending off.
constexpr BlendFunc kReplace{blend::One, blend::Zero};

// Four floats and four colour bytes make 16 + 4 = 20 with no padding; flushPending uses the struct
// size as the vertex stride.
static_assert(sizeof(Vertex) == 20, "Vertex is uploaded as it is");

// u_proj holds the scale in xy and the offset in zw, which is enough for a 2D projection without a
// matrix.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_proj;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// Texture and vertex colour are both premultiplied, so their product is premultiplied too and
// needs no further multiply by alpha.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

// Returns 0 on failure, with the driver's log in `error` and the shader object already deleted.
GLuint compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024] = "";
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        error = std::string("shader: ") + buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Every colour we draw is premultiplied, so "source times its alpha" has
// already happened: SRC_ALPHA as a source factor means ONE here.
BlendFunc mapBlend(BlendFunc b) {
    if (b.src == blend::SrcAlpha) b.src = blend::One;
    return b;
}

// A quad whose four vertex colours are all zero adds nothing under these
// destination factors; skipping it saves fill on a software rasteriser.
// Under these destination factors a source of zero leaves the target as it was.
bool zeroSourceKeepsTarget(BlendFunc b) {
    // With a source of zero each of these factors evaluates to 1, so the target keeps its value. A
    // factor such as Zero would wipe the target instead, so such a quad still has to be drawn.
    return b.dst == blend::One || b.dst == blend::OneMinusSrcAlpha ||
           b.dst == blend::OneMinusSrcColor;
}

// Zero vertex colours make the shader's product zero whatever the texture holds, so the texture
// need not be looked at.
bool invisible(const Quad& q, BlendFunc b) {
    for (const auto& v : q.v)
        if (v.r | v.g | v.b | v.a) return false;
    return zeroSourceKeepsTarget(b);
}

// The running hash is shifted into each step, so order counts: equal text and font do not cancel
// out as they would under a plain xor.
void hashMix(size_t& h, size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

}  // namespace

// --- label cache keys --------------------------------------------------------

size_t GlCore::LabelHash::operator()(const LabelKeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    hashMix(h, std::hash<std::string_view>{}(k.font));
    for (float f : {k.size, k.w, k.h, k.dw, k.dh, k.scale})
        hashMix(h, std::hash<float>{}(f));
    // Packs three small enums into one number: alignments 1 and 2 with overflow 1 give 16 + 8 + 1
    // = 25. An overlap would only cost a comparison, since LabelEq checks each field.
    hashMix(h, static_cast<size_t>(k.h_align * 16 + k.v_align * 4 + k.overflow));
    return h;
}
size_t GlCore::LabelHash::operator()(const LabelKey& k) const {
    // Hashing goes through the view, so an owned key and a borrowed one with equal contents hash
    // alike; looking up by view depends on this.
    return (*this)(LabelEq::view(k));
}
GlCore::LabelKeyView GlCore::LabelEq::view(const LabelKey& k) {
    // The view borrows the key's strings and is valid only as long as the key is.
    return {k.text, k.font,  k.size,    k.w,       k.h,       k.dw,
            k.dh,   k.scale, k.h_align, k.v_align, k.overflow};
}

// --- set-up --------------------------------------------------------------------

GlCore::~GlCore() = default;

// Needs a current context. On failure it returns false with the reason in `error`; objects already
// stored in members are left for releaseGl.
bool GlCore::initGl(Size pixels, std::string& error) {
    pixels_ = pixels;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect only at link time, so they are bound before glLinkProgram;
    // flushPending relies on 0, 1 and 2.
    glBindAttribLocation(program_, 0, "a_pos");
    glBindAttribLocation(program_, 1, "a_uv");
    glBindAttribLocation(program_, 2, "a_color");
    glLinkProgram(program_);
    // GL keeps an attached shader alive until its program goes, so the handles can be dropped
    // right after linking.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = "";
        glGetProgramInfoLog(program_, sizeof buf, nullptr, buf);
        error = std::string("program: ") + buf;
        return false;
    }
    uProj_ = glGetUniformLocation(program_, "u_proj");
    uTex_ = glGetUniformLocation(program_, "u_tex");

    // Sized once and not resized afterwards, so the pointers append returns stay valid.
    verts_.resize(size_t(kMaxQuads) * 4);
    calls_.reserve(1024);
    std::vector<GLushort> idx(size_t(kMaxQuads) * 6);
    // Each quad becomes two triangles sharing a diagonal: corners 0, 1, 2 and 2, 3, 0. Quad 1 gets
    // the indices 4, 5, 6, 6, 7, 4; the last quad ends at 65535, the largest 16-bit value.
    for (int i = 0; i < kMaxQuads; ++i) {
        auto b = static_cast<GLushort>(i * 4);
        GLushort* p = &idx[size_t(i) * 6];
        p[0] = b, p[1] = static_cast<GLushort>(b + 1), p[2] = static_cast<GLushort>(b + 2);
        p[3] = static_cast<GLushort>(b + 2), p[4] = static_cast<GLushort>(b + 3), p[5] = b;
    }
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts_.size() * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(),
                 GL_STATIC_DRAW);

    // One white texel lets untextured quads use the same shader, and it stands in for pictures
    // that fail to load.
    Image white{1, 1, {255, 255, 255, 255}};
    white_ = uploadImage(white);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL keeps an error flag until it is read, so this one check also catches errors raised by the
    // earlier calls.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "GL error " + std::to_string(err) + " during set-up";
        return false;
    }
    return true;
}

// Calls the virtual makeCurrent, so a derived class must run it from its own destructor: by the
// time the base destructor runs, the override is gone.
void GlCore::releaseGl() {
    makeCurrent();
    for (GLuint t : textures_)
        if (t && t != white_) glDeleteTextures(1, &t);
    textures_.clear();
    for (auto& t : targets_) {
        if (!t.live) continue;
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.texture);
    }
    targets_.clear();
    for (auto& [k, l] : labels_)
        glDeleteTextures(1, &l.texture);
    labels_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (program_) glDeleteProgram(program_);
    // Zeroed names make a second call find nothing left to delete.
    white_ = vbo_ = ibo_ = program_ = 0;
}

void GlCore::resize(Size pixels) {
    // Queued quads were meant for the old size, and flushPending takes the viewport from pixels_.
    flushPending();
    pixels_ = pixels;
    onResize(pixels);
}

// The caller owns the returned texture, which is left bound. An image without pixel data only
// reserves storage with undefined contents, as createTarget uses it.
GLuint GlCore::uploadImage(const Image& img) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Non-power-of-two textures in GLES 2.0: clamp, no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.empty() ? nullptr : img.rgba.data());
    return t;
}

// Returns the cached texture for an id, decoding the picture on first use. Id 0, negative ids and
// pictures that failed to load give the white texel.
GLuint GlCore::textureFor(int id) {
    if (id <= 0) return white_;
    if (size_t(id) >= textures_.size()) {
        // These arrays are indexed by the same id and must grow together.
        textures_.resize(size_t(id) + 1, 0);
        textureBytes_.resize(size_t(id) + 1, 0);
        textureFailed_.resize(size_t(id) + 1, false);
        opaque_.resize(size_t(id) + 1);
        solid_.resize(size_t(id) + 1, false);
    }
    if (textures_[size_t(id)]) return textures_[size_t(id)];
    if (textureFailed_[size_t(id)]) return white_;
    auto& assets = Assets::instance();
    std::string name = assets.textureName(id);
    Image img;
    std::string err;
    if (name.empty() || !decodePng(assets.pathOf(name), img, err)) {
        // Remembering the failure means the file is tried, and the miss recorded, once rather than
        // on each draw.
        textureFailed_[size_t(id)] = true;
        if (!name.empty()) assets.recordMiss(name, err);
        return white_;
    }
    // Premultiply once on load; every blend function assumes it. A texel of
    // alpha 0 becomes all zero, which is what trimming relies on.
    int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            unsigned a = p[3];
            // Adding 127 rounds to nearest: colour 5 at alpha 150 gives (750 + 127) / 255 = 3,
            // where plain division would give 2.
            for (size_t c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
            if (a == 0) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    UvBox box;
    // maxX still at its start value of -1 means no texel had any alpha. The zero-sized box then
    // leaves trim an empty overlap.
    if (maxX < 0) {
        box = {0, 0, 0, 0};  // nothing visible at all
    } else {
        // One texel of margin: outside it, linear filtering reads only
        // transparent texels, so the trimmed quad draws the same pixels.
        float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
        // The right edge is exclusive, hence +2: one to step past the last column and one for the
        // margin. In a 64-wide image with visible columns 10 to 20 the box runs from 9/64 to
        // 22/64.
        box.u0 = static_cast<float>(std::max(0, minX - 1)) / w;
        box.u1 = static_cast<float>(std::min(img.width, maxX + 2)) / w;
        box.v0 = static_cast<float>(std::max(0, minY - 1)) / h;
        box.v1 = static_cast<float>(std::min(img.height, maxY + 2)) / h;
    }
    opaque_[size_t(id)] = box;
    // A single texel below full alpha rules out drawing without blending, so the scan stops there.
    bool solid = true;
    for (size_t i = 3; i < img.rgba.size() && solid; i += 4)
        solid = img.rgba[i] == 255;
    solid_[size_t(id)] = solid;
    // Uploading rebinds GL_TEXTURE_2D; queued calls bind their own at flush.
    GLuint t = uploadImage(img);
    textures_[size_t(id)] = t;
    textureBytes_[size_t(id)] = static_cast<long long>(img.rgba.size());
    return t;
}

LoadedPictures GlCore::loaded() const {
    LoadedPictures p;
    // Starts at 1 because id 0 is the shared white texel, which is not stored in this array.
    for (size_t i = 1; i < textures_.size(); ++i) {
        if (!textures_[i]) continue;
        ++p.textures;
        p.textureBytes += textureBytes_[i];
    }
    for (const auto& [k, l] : labels_) {
        ++p.labels;
        p.labelBytes += l.bytes;
    }
    for (const Target& t : targets_) {
        if (!t.live) continue;
        ++p.targets;
        // Four bytes a pixel: a 256x128 target counts 131072. The 4LL keeps the product in 64
        // bits.
        p.targetBytes += 4LL * t.width * t.height;
    }
    return p;
}

// `keep` must be sorted, since it is searched by bisection.
void GlCore::keepOnlyTextures(const std::vector<int>& keep) {
    makeCurrent();
    // Queued quads name these textures: draw them before any goes.
    flushPending();
    for (size_t i = 1; i < textures_.size(); ++i) {
        if (!textures_[i] || std::binary_search(keep.begin(), keep.end(), static_cast<int>(i)))
            continue;
        glDeleteTextures(1, &textures_[i]);
        // A zero name makes textureFor load the picture again on its next draw, which also
        // refreshes its trim box and solid flag.
        textures_[i] = 0;
        textureBytes_[i] = 0;
    }
}

// --- frames and batches ----------------------------------------------------

void GlCore::bindCurrentTarget() {
    // The innermost open target wins; with none open, drawing goes to the frame.
    if (targetStack_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, frameFramebuffer());
        glViewport(0, 0, static_cast<GLsizei>(pixels_.width), static_cast<GLsizei>(pixels_.height));
    } else {
        const Target& t = targets_[size_t(targetStack_.back())];
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, t.width, t.height);
    }
}

void GlCore::beginFrame(Size design) {
    makeCurrent();
    // Quads still queued belong to the old design size and target stack, so they go out before
    // either changes.
    flushPending();
    design_ = design;
    inFrame_ = true;
    frameCalls_ = 0;
    targetStack_.clear();
    bindCurrentTarget();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Returning true without touching `q` is the fallback for shapes it cannot cut exactly; false
// means the overlap with the visible box is empty.
bool GlCore::trim(Quad& q) const {
    if (q.texture <= 0 || size_t(q.texture) >= opaque_.size()) return true;
    const UvBox& box = opaque_[size_t(q.texture)];
    if (box.full()) return true;
    Vertex* v = q.v;
    // Only the quads the core makes: an axis-aligned uv rectangle on a
    // parallelogram, one colour on all four corners.
    float uA = v[0].u, uB = v[1].u, vBot = v[0].v, vTop = v[3].v;
    if (v[3].u != uA || v[2].u != uB || v[1].v != vBot || v[2].v != vTop) return true;
    // A zero span in u or v would divide by zero in `at` below.
    if (uA == uB || vBot == vTop) return true;
    // Cutting moves the corners but does not recompute their colours, so a gradient would shift.
    for (int i = 1; i < 4; ++i)
        if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a)
            return true;
    Vec2 p0{v[0].x, v[0].y}, ds{v[1].x - v[0].x, v[1].y - v[0].y},
        dt{v[3].x - v[0].x, v[3].y - v[0].y};
    Vec2 p2 = p0 + ds + dt;
    // The fourth corner must close the parallelogram spanned by the two edges, or the linear
    // mapping below would misplace points.
    if (std::abs(p2.x - v[2].x) > 0.01f || std::abs(p2.y - v[2].y) > 0.01f) return true;
    // A flipped quad has uA above uB, so both ranges are sorted before they are intersected with
    // the box.
    float ulo = std::max(std::min(uA, uB), box.u0), uhi = std::min(std::max(uA, uB), box.u1);
    float vlo = std::max(std::min(vBot, vTop), box.v0),
          vhi = std::min(std::max(vBot, vTop), box.v1);
    if (ulo >= uhi || vlo >= vhi) return false;
    // Puts the flip back. With u running from 1 to 0 and a box of 0.25 to 0.5, nA is 0.5 and nB is
    // 0.25.
    float nA = uA < uB ? ulo : uhi, nB = uA < uB ? uhi : ulo;
    float nBot = vBot < vTop ? vlo : vhi, nTop = vBot < vTop ? vhi : vlo;
    // Maps a texture coordinate to its place on the original quad. In the flipped case above, a
    // 100-wide quad keeps x from 50 to 75, since s is 0.5 and then 0.75.
    auto at = [&](float u, float vv) {
        float s = (u - uA) / (uB - uA), t = (vv - vBot) / (vTop - vBot);
        return p0 + ds * s + dt * t;
    };
    const float us[4] = {nA, nB, nB, nA}, vs[4] = {nBot, nBot, nTop, nTop};
    // p0, ds and dt are copies, so overwriting the vertices does not disturb the corners still to
    // be computed.
    for (int i = 0; i < 4; ++i) {
        Vec2 p = at(us[i], vs[i]);
        v[i].x = p.x, v[i].y = p.y, v[i].u = us[i], v[i].v = vs[i];
    }
    return true;
}

void GlCore::drawQuad(const Quad& in) {
    // Works on a copy because trim moves the corners.
    Quad q = in;
    bool isTarget = q.targetTexture >= 0;
    GLuint tex = kNoTexture;
    if (isTarget) {
        if (size_t(q.targetTexture) >= targets_.size() || !targets_[size_t(q.targetTexture)].live)
            return;
        tex = targets_[size_t(q.targetTexture)].texture;
    } else {
        // Must come before trim and the solid test: loading the picture is what fills the arrays
        // they read.
        tex = textureFor(q.texture);
    }
    // Mapped first, so the comparisons below see one spelling of the premultiplied blend.
    BlendFunc b = mapBlend(q.blend);
    // Trimming is limited to blends where a transparent texel changes nothing; under others the
    // cut-off border would have altered the target. Render targets have no recorded box.
    if (invisible(q, b) || (trimming_ && zeroSourceKeepsTarget(b) && !isTarget && !trim(q))) {
        ++stats_.skippedQuads;
        return;
    }
    // An opaque picture at full opacity under the premultiplied blend simply
    // replaces what lies below: draw it without blending (no read of the
    // target per pixel, the dearest part of a software rasteriser's fill).
    bool solid = q.texture == 0 || (size_t(q.texture) < solid_.size() && solid_[size_t(q.texture)]);
    if (b == kBlendPremultiplied && !isTarget && solid && q.v[0].a == 255 && q.v[1].a == 255 &&
        q.v[2].a == 255 && q.v[3].a == 255)
        b = kReplace;
    countPixels(q, b == kReplace);
    Vertex* out = append(tex, b, q.v);
    // A target's texture holds its rows bottom-up: flip v here, once.
    if (isTarget)
        for (int i = 0; i < 4; ++i)
            out[i].v = 1.0f - out[i].v;
}

void GlCore::countPixels(const Quad& q, bool opaque) {
    // The parallelogram's area, scaled by the share of its box inside the
    // frame: exact for the axis-aligned quads most sprites are.
    float w = design_.width, h = design_.height, sx = pixels_.width / std::max(w, 1.0f),
          sy = pixels_.height / std::max(h, 1.0f);
    // Inside a target, coordinates are already pixels, so no scale applies.
    if (!targetStack_.empty()) {
        const Target& t = targets_[size_t(targetStack_.back())];
        w = static_cast<float>(t.width), h = static_cast<float>(t.height), sx = sy = 1;
    }
    const Vertex* v = q.v;
    // The cross product of two edges gives the area of rotated and skewed quads too.
    float area =
        std::abs((v[1].x - v[0].x) * (v[3].y - v[0].y) - (v[1].y - v[0].y) * (v[3].x - v[0].x));
    float x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x}),
          x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x}),
          y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y}),
          y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
    float box = (x1 - x0) * (y1 - y0);
    if (box <= 0) return;
    float inside = std::max(0.0f, std::min(x1, w) - std::max(x0, 0.0f)) *
                   std::max(0.0f, std::min(y1, h) - std::max(y0, 0.0f));
    // For a 768x1024 design on 1536x2048 pixels, a 100x50 quad fully inside counts 100 * 50 * 2 *
    // 2 = 20000; with half its box outside, it counts 10000.
    double px = static_cast<double>(area * (inside / box) * sx * sy);
    (opaque ? stats_.opaquePixels : stats_.blendedPixels) += px;
}

Vertex* GlCore::append(GLuint tex, BlendFunc b, const Vertex (&v)[4]) {
    // A full queue is drawn first, which also empties calls_, so the quad below starts a new call
    // at index 0.
    if (quadCount_ == kMaxQuads) flushPending();
    // Only the last call can be joined, which keeps the drawing order: textures A, A, B, A make
    // three calls.
    if (!batching_ || calls_.empty() || calls_.back().texture != tex || !(calls_.back().blend == b))
        calls_.push_back({tex, b, quadCount_, 0});
    ++calls_.back().quads;
    Vertex* out = &verts_[size_t(quadCount_) * 4];
    // `v` is a reference to an array, so sizeof gives all four vertices, 80 bytes.
    std::memcpy(out, v, sizeof v);
    ++quadCount_;
    ++stats_.quads;
    return out;
}

// Draws the queue into the current target and empties it. With nothing queued it returns before
// touching GL, so callers cannot count on it to bind the target.
void GlCore::flushPending() {
    if (quadCount_ == 0) return;
    makeCurrent();
    // createTarget, clearTarget and readFrame leave their own framebuffer bound, so the right one
    // is bound for each batch.
    bindCurrentTarget();
    glUseProgram(program_);
    float w = design_.width, h = design_.height;
    if (!targetStack_.empty()) {
        const Target& t = targets_[size_t(targetStack_.back())];
        w = static_cast<float>(t.width);
        h = static_cast<float>(t.height);
    }
    // Maps 0..w and 0..h to -1..1: with a width of 768, x = 384 becomes 384 * 2 / 768 - 1 = 0, the
    // centre.
    glUniform4f(uProj_, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan and refill: the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts_.size() * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(size_t(quadCount_) * 4 * sizeof(Vertex)),
                    verts_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    // Values no queued call uses, so the first call sets both texture and blend whatever state the
    // last batch left.
    GLuint boundTex = kNoTexture;
    BlendFunc boundBlend{0xffff, 0xffff};
    bool toTarget = !targetStack_.empty();
    for (const Call& c : calls_) {
        if (c.texture != boundTex) {
            glBindTexture(GL_TEXTURE_2D, c.texture);
            boundTex = c.texture;
        }
        if (!(c.blend == boundBlend)) {
            if (c.blend == kReplace) {
                glDisable(GL_BLEND);
            } else {
                // Blending may be off after a replace call, in this batch or an earlier one, so it
                // is turned on again here.
                if (boundBlend == kReplace || boundBlend.src == 0xffff) glEnable(GL_BLEND);
                glBlendFunc(c.blend.src, c.blend.dst);
            }
            boundBlend = c.blend;
        }
        // The last argument is a byte offset into the index buffer: a call starting at quad 10
        // begins at 10 * 6 * 2 = 120.
        glDrawElements(GL_TRIANGLES, c.quads * 6, GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(size_t(c.firstQuad) * 6 * sizeof(GLushort)));
        ++stats_.drawCalls;
        if (toTarget) {
            ++stats_.targetDrawCalls;
        } else if (inFrame_) {
            ++frameCalls_;
        }
    }
    calls_.clear();
    quadCount_ = 0;
}

void GlCore::drawLabel(const LabelDef& def, const Affine& world, Size box, int opacity) {
    if (def.text.empty() || opacity <= 0 || box.width <= 0 || box.height <= 0) return;
    // Glyphs at the frame's own pixel density (in quarter steps, so a window
    // being resized does not make a texture per size); 1 inside targets.
    float scale = 1;
    if (targetStack_.empty() && design_.width > 0 && design_.height > 0) {
        // The denser axis decides. A ratio of 1.3 gives ceil(5.19) / 4 = 1.5, and an exact 1.25
        // stays 1.25; the 0.01 absorbs rounding noise just above a step.
        float s = std::max(pixels_.width / design_.width, pixels_.height / design_.height);
        scale = std::clamp(std::ceil(s * 4.0f - 0.01f) / 4.0f, 1.0f, 3.0f);
    }
    // A borrowed key lets a cached label be found without copying its strings.
    LabelKeyView key{def.text,
                     def.font,
                     def.fontSize,
                     box.width,
                     box.height,
                     def.dimensions.width,
                     def.dimensions.height,
                     scale,
                     static_cast<int>(def.hAlign),
                     static_cast<int>(def.vAlign),
                     static_cast<int>(def.overflow)};
    auto it = labels_.find(key);
    if (it == labels_.end()) {
        Image img;
        // A failure is not cached, so the label is tried again on its next draw.
        if (!text::rasterize(def, box, img, scale)) return;
        LabelTex lt;
        lt.texture = uploadImage(img);
        lt.bytes = static_cast<long long>(img.rgba.size());
        // The map outlives `def`, so the stored key needs its own strings.
        LabelKey owned{std::string(key.text),
                       std::string(key.font),
                       key.size,
                       key.w,
                       key.h,
                       key.dw,
                       key.dh,
                       key.scale,
                       key.h_align,
                       key.v_align,
                       key.overflow};
        it = labels_.emplace(std::move(owned), lt).first;
    }
    // Marks the label as in use, so sweepLabels keeps its texture.
    it->second.lastFrame = stats_.frames;
    // The texture is white coverage; the label's colour rides on the vertices.
    Quad q;
    q.blend = kBlendPremultiplied;
    float a = static_cast<float>(opacity) / 255.0f;
    auto r = static_cast<uint8_t>(def.color.r * a + 0.5f);
    auto g = static_cast<uint8_t>(def.color.g * a + 0.5f);
    auto bl = static_cast<uint8_t>(def.color.b * a + 0.5f);
    auto al = static_cast<uint8_t>(opacity);
    Vec2 corners[4] = {{0, 0}, {box.width, 0}, {box.width, box.height}, {0, box.height}};
    float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply(corners[i]);
        q.v[i] = Vertex{p.x, p.y, us[i], vs[i], r, g, bl, al};
    }
    countPixels(q, false);
    append(it->second.texture, q.blend, q.v);
}

void GlCore::sweepLabels() {
    // Labels not drawn for two seconds' worth of frames give their texture back
    // (a counter whose text changes every frame must not pile them up).
    if (stats_.frames % 60 != 0) return;
    for (auto it = labels_.begin(); it != labels_.end();) {
        // The sweep runs every 60 frames, so removal comes a little after the limit: a label last
        // drawn at frame 100 survives the sweep at 180 (age 80) and goes at 240 (age 140).
        if (stats_.frames - it->second.lastFrame > 120) {
            glDeleteTextures(1, &it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlCore::endFrame() {
    // Must precede sweepLabels, which deletes textures that queued calls could still name.
    flushPending();
    frameSubmitted();
    inFrame_ = false;
    lastFrameCalls_ = frameCalls_;
    ++stats_.frames;
    sweepLabels();
}

// --- render targets ------------------------------------------------------------

int GlCore::createTarget(int width, int height) {
    makeCurrent();
    flushPending();
    // Zero and negative sizes become 1, so a target has at least one pixel.
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    Target t;
    t.width = width;
    t.height = height;
    t.live = true;
    Image blank{width, height, {}};
    t.texture = uploadImage(blank);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The -1 returned here is ignored by beginTarget, clearTarget and releaseTarget.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("render target %dx%d incomplete (0x%x)", width, height, status);
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.texture);
        return -1;
    }
    glViewport(0, 0, width, height);
    // The new storage has undefined contents, so the target starts out fully transparent.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    int id = -1;
    // Reuses a released slot, the highest one free, so live targets keep their ids and the array
    // grows only when no slot is free.
    for (size_t i = 0; i < targets_.size(); ++i)
        if (!targets_[i].live) id = static_cast<int>(i);
    if (id < 0) {
        id = static_cast<int>(targets_.size());
        targets_.push_back(t);
    } else {
        targets_[size_t(id)] = t;
    }
    return id;
}

void GlCore::releaseTarget(int id) {
    if (id < 0 || size_t(id) >= targets_.size() || !targets_[size_t(id)].live) return;
    makeCurrent();
    // Queued quads may sample this target or be bound for it, so they are drawn while it still
    // exists.
    flushPending();
    Target& t = targets_[size_t(id)];
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.texture);
    t = Target{};
    // A stale id on the stack would make the next flush bind a deleted framebuffer.
    std::erase(targetStack_, id);
}

void GlCore::beginTarget(int id) {
    if (id < 0 || size_t(id) >= targets_.size() || !targets_[size_t(id)].live) return;
    // Earlier quads belong to the previous target. The new framebuffer is not bound here but by
    // the next flush that has quads.
    flushPending();
    targetStack_.push_back(id);
}

void GlCore::endTarget() {
    if (targetStack_.empty()) return;
    // Has to run before the pop, while the stack still names the target these quads were drawn
    // for.
    flushPending();
    targetStack_.pop_back();
}

void GlCore::clearTarget(int id, Color4F c) {
    if (id < 0 || size_t(id) >= targets_.size() || !targets_[size_t(id)].live) return;
    makeCurrent();
    flushPending();
    const Target& t = targets_[size_t(id)];
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.width, t.height);
    // The clear colour is premultiplied like the rest: red 1 at alpha 0.5 clears to (0.5, 0, 0,
    // 0.5).
    float a = std::clamp(c.a, 0.0f, 1.0f);
    glClearColor(std::clamp(c.r, 0.0f, 1.0f) * a, std::clamp(c.g, 0.0f, 1.0f) * a,
                 std::clamp(c.b, 0.0f, 1.0f) * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlCore::flush() {
    // Submits the work without waiting for it; finish waits until GL has completed it.
    flushPending();
    glFlush();
}

void GlCore::finish() {
    makeCurrent();
    flushPending();
    glFinish();
}

bool GlCore::readFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
    makeCurrent();
    flushPending();
    width = static_cast<int>(pixels_.width);
    height = static_cast<int>(pixels_.height);
    if (width <= 0 || height <= 0) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom-up; callers get the top row first.
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in; with an odd height the middle row is already in place, so 5
    // rows need two swaps.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return glGetError() == GL_NO_ERROR;
}

// --- the window's renderer ---------------------------------------------------

namespace {
// Leaves the context hooks at their defaults, so the window's context must already be current on
// this thread, also when the renderer is destroyed.
class WindowRenderer : public GlCore {
  public:
    ~WindowRenderer() override { releaseGl(); }
};
}  // namespace

}  // namespace eng::gl

namespace eng {

// Returns nullptr with the reason in `error` if set-up fails; the text measurer is installed only
// after success.
std::unique_ptr<GlRenderer> createWindowRenderer(Size pixels, std::string& error) {
    auto r = std::make_unique<gl::WindowRenderer>();
    if (!r->initGl(pixels, error)) return nullptr;
    text::installMeasurer();
    return r;
}

}  // namespace eng
