/*
 * Splits text into measured lines and draws them inside a box. LayoutText cuts the text at
 * newlines, has each paragraph wrapped, then sums up the block's size. DrawText uses that size to
 * place the block and asks the font for a texture per line. Both derive the glyph size from the
 * style, so a layout must be drawn with the font and pixel size it was made with.
 */
#include "engine/render/TextLayout.h"

#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Length of the UTF-8 sequence starting with byte c.
size_t CharLen(unsigned char c) {
    // Stray continuation bytes and invalid lead bytes count as 1, so a scan over malformed text
    // still moves forward.
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xe) return 3;
    if ((c >> 3) == 0x1e) return 4;
    return 1;
}

void WrapParagraph(Font& font, const std::string& para, int size, float maxWidth, std::vector<TextLine>& out) {
    if (maxWidth <= 0) {
        out.push_back({para, float(font.MeasureWidth(para, size))});
        return;
    }
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        // Next word with the spaces before it.
        size_t j = i;
        while (j < para.size() && para[j] == ' ') ++j;
        while (j < para.size() && para[j] != ' ') j += CharLen(static_cast<unsigned char>(para[j]));
        // A truncated sequence at the end can carry j past the paragraph; substr clamps it and the
        // outer loop then stops.
        std::string word = para.substr(i, j - i);
        std::string candidate = line + word;
        // An empty line takes the word even when it is too wide, leaving the character loop below
        // to split it.
        if (line.empty() || font.MeasureWidth(candidate, size) <= maxWidth) {
            line = candidate;
        } else {
            out.push_back({line, float(font.MeasureWidth(line, size))});
            // The spaces at a wrap point belong to neither line: "ab  cd" breaks into "ab" and
            // "cd".
            size_t k = word.find_first_not_of(' ');
            line = k == std::string::npos ? std::string() : word.substr(k);
        }
        // A word wider than the box breaks between characters.
        while (font.MeasureWidth(line, size) > maxWidth && line.size() > 1) {
            size_t cut = 0, prev = 0;
            while (cut < line.size()) {
                size_t next = cut + CharLen(static_cast<unsigned char>(line[cut]));
                if (font.MeasureWidth(line.substr(0, next), size) > maxWidth) break;
                prev = next;
                cut = next;
            }
            // Not even one character fits, so it is taken anyway; otherwise the loop would cut
            // nothing and never end.
            if (prev == 0) prev = CharLen(static_cast<unsigned char>(line[0]));
            if (prev >= line.size()) break;
            out.push_back({line.substr(0, prev), float(font.MeasureWidth(line.substr(0, prev), size))});
            line = line.substr(prev);
        }
        i = j;
    }
    // Pushed even when empty, so a blank paragraph still takes up a line.
    out.push_back({line, float(font.MeasureWidth(line, size))});
}

}  // namespace

TextLayout LayoutText(Font& font, const std::string& text, const TextStyle& style, float maxWidth) {
    TextLayout lay;
    int size = std::max(1, style.pixelSize);
    lay.lineHeight = float(font.LineHeight(size)) * style.lineSpacing;
    float wrapAt = style.wrap ? maxWidth : 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        WrapParagraph(font, para, size, wrapAt, lay.lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (auto& l : lay.lines) lay.width = std::max(lay.width, l.width);
    float single = float(font.LineHeight(size));
    // The first line counts unspaced and the others at the spaced distance: three lines of height
    // 20 at spacing 1.5 give 20 + 30 * 2 = 80.
    lay.height = lay.lines.empty() ? 0 : single + lay.lineHeight * float(lay.lines.size() - 1);
    return lay;
}

void DrawText(DrawList& list, Font& font, const TextLayout& layout, const TextStyle& style, const PixelRect& box,
              float alpha) {
    int size = std::max(1, style.pixelSize);
    int a = int(style.alignment);
    // Relies on the enum's order, three columns per row: MiddleRight is 5, so h is 2 and v is 1.
    int h = a % 3, v = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = box.y;
    if (v == 1) y = box.y + (box.h - layout.height) * 0.5f;
    if (v == 2) y = box.y + box.h - layout.height;
    Color c = style.color;
    c.a *= alpha;
    for (const TextLine& line : layout.lines) {
        const Texture* tex = font.LineTexture(line.text, size);
        if (tex) {
            float x = box.x;
            if (h == 1) x = box.x + (box.w - float(tex->Width())) * 0.5f;
            if (h == 2) x = box.x + box.w - float(tex->Width());
            // Whole pixels keep glyphs sharp.
            list.AddRect({std::round(x), std::round(y), float(tex->Width()), float(tex->Height())}, c, tex);
        }
        // Advances for a line without a texture too, and stays unrounded so that rounding errors
        // don't add up.
        y += layout.lineHeight;
    }
}

}  // namespace engine
