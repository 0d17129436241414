// A textured quad made from one image file. Its content size is the image's
// own pixel size, read from the file header (no GPU needed), so hit tests in
// headless runs use the real sizes. A missing or broken image gives a sprite
// of size zero and one log line.
#pragma once

#include <string>

#include "engine/core/Node.h"

namespace eng {

class Sprite : public Node {
  public:
    static Sprite* create(const std::string& file);
    static Sprite* create() { return make<Sprite>(); }
    Sprite();

    // Changes the picture (and the content size to the new image's size).
    void setTexture(const std::string& file);
    const std::string& getTexture() const { return image_; }
    // The picture's interned id, taken once when the picture is set so that
    // drawing needs neither the asset lock nor a name lookup.
    int textureId() const { return textureId_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "Sprite"; }
    void dumpFields(nlohmann::json& out) const override;
    void addTextures(std::vector<int>& out) const override;

  protected:
    std::string image_;
    int textureId_ = 0;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = kBlendPremultiplied;
};

}  // namespace eng
