#pragma once
// Text in the world (labels over the level): a box of `size` world units centred on
// the object's pivot, drawn at the pixel size the camera gives it.
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {

class TextRenderer : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font;  // the default font when null
    float fontSize = 0.5f;       // world units
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Vec2 size{4, 1};  // box in world units
    bool wrap = true;

    const std::string& Text() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    void BuildDraw(DrawList& list, const Viewport& view) override;
};

}  // namespace engine
