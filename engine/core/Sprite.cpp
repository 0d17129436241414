/*
 * Binds a node to one picture: setTexture turns a file name into a texture id and a content size,
 * and draw and addTextures then work from those stored values without asking Assets again.
 */
#include "engine/core/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/media/Assets.h"
#include "engine/render/Renderer.h"

namespace eng {

Sprite::Sprite() {
    anchor_ = {0.5f, 0.5f};
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = make<Sprite>();
    s->setTexture(file);
    return s;
}

void Sprite::setTexture(const std::string& file) {
    image_ = file;
    textureId_ = Assets::instance().textureId(file);
    auto size = Assets::instance().imageSize(file);
    setContentSize(size ? *size : Size{0, 0});
}

void Sprite::draw(RenderContext& ctx, const Affine& world) {
    if (image_.empty() || contentSize_.width <= 0 || opacity_ == 0) return;
    ctx.quad(world, contentSize_, textureId_, -1, color_, opacity_, blend_, flipX_, flipY_);
}

void Sprite::addTextures(std::vector<int>& out) const {
    // Id 0 belongs to the empty name, so a sprite without a picture adds nothing.
    if (textureId_ > 0) out.push_back(textureId_);
}

void Sprite::dumpFields(nlohmann::json& out) const {
    out["image"] = image_;
    out["flipX"] = flipX_;
    out["flipY"] = flipY_;
}

}  // namespace eng
