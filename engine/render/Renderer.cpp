#include "engine/render/Renderer.h"

namespace eng {

void RenderContext::quad(const Affine& world, Size content, int texture, int targetTexture,
                         Color3B color, int opacity, BlendFunc blend, bool flipX, bool flipY,
                         Rect uv) {
    Quad q;
    q.texture = texture;
    q.targetTexture = targetTexture;
    q.blend = blend;
    float w = content.width, h = content.height;
    Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    float u0 = uv.minX(), u1 = uv.maxX();
    // v = 0 is the image's top row: the bottom of the quad takes the larger v.
    float vBottom = uv.maxY(), vTop = uv.minY();
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vBottom, vTop);
    float us[4] = {u0, u1, u1, u0};
    float vs[4] = {vBottom, vBottom, vTop, vTop};
    // Premultiplied vertex colour: opacity scales all four channels.
    float a = static_cast<float>(opacity) / 255.0f;
    uint8_t r = static_cast<uint8_t>(color.r * a + 0.5f);
    uint8_t g = static_cast<uint8_t>(color.g * a + 0.5f);
    uint8_t b = static_cast<uint8_t>(color.b * a + 0.5f);
    uint8_t al = static_cast<uint8_t>(opacity);
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply(corners[i]);
        q.v[i] = Vertex{p.x, p.y, us[i], vs[i], r, g, b, al};
    }
    renderer.drawQuad(q);
}

}  // namespace eng
