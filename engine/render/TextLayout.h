#pragma once
// Text set in a box: wrapping at word boundaries (long words break), explicit line
// breaks, horizontal and vertical alignment. Layout is in target pixels; the
// interface's Text and the world's TextRenderer both draw through it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Font;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    int pixelSize = 32;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;          // wrap at the box width
    float lineSpacing = 1.0f;  // multiple of the font's line height
};
inline TextStyle DefaultTextStyle() { return {}; }

struct TextLine {
    std::string text;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;  // distance between baselines, spacing applied
    float width = 0;       // widest line
    float height = 0;      // all lines
};

// Breaks `text` into lines for a box `maxWidth` pixels wide (no wrapping when
// `maxWidth` <= 0 or style.wrap is false).
TextLayout LayoutText(Font& font, const std::string& text, const TextStyle& style, float maxWidth);
// Draws a layout inside a pixel box, aligned as the style says. `alpha` multiplies
// the colour (canvas groups).
void DrawText(DrawList& list, Font& font, const TextLayout& layout, const TextStyle& style, const PixelRect& box,
              float alpha = 1);

}  // namespace engine
