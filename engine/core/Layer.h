// Layers cover the design frame; their position names the bottom-left
// corner while they scale and rotate about their centre. A Scene is the root
// of what the director runs.
#pragma once

#include "engine/core/Node.h"

namespace eng {

class Layer : public Node {
  public:
    static Layer* create();
    Layer();
    // Sets the size to the design frame. Returns false on failure (never, here),
    // so game layers can chain it from their own init.
    virtual bool init();
    const char* typeName() const override { return "Layer"; }
};

// A solid-colour rectangle (the dim behind a popup, the black band).
class LayerColor : public Layer {
  public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "LayerColor"; }
    void dumpFields(nlohmann::json& out) const override;
};

class Scene : public Node {
  public:
    static Scene* create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

}  // namespace eng
