#pragma once
// A label: text set in its rectangle with a font at a size in reference units, wrapped
// or running over, aligned, optionally shrunk to fit (best fit). Drawn through the
// font's cached line textures at the canvas's pixel density, so it stays sharp.
#include <memory>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
public:
    std::string text;
    // Null draws with Font::Default().
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // An outline around the letters (reference units; 0: none), so light text stays legible
    // on light ground. Its alpha follows the face's.
    Color outlineColor = Color{0, 0, 0, 1};
    float outlineWidth = 0;

    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    // The laid-out text for the current rectangle, in target pixels, and the font size
    // (reference units) it was set at after best fit.
    struct Layout {
        TextLayout lines;
        int pixelSize = 0;
        int fontSize = 0;
        float scale = 1;  // target pixels per reference unit
    };
    Layout ComputeLayout() const;
    Font* ResolvedFont() const;

    void PopulateMesh(UIMesh& mesh) const override;
    // Width of the text on one line, height of the text wrapped at the current width.
    Vec2 PreferredSize() const override;
};

}  // namespace engine
