/*
 * Follows text from string to pixels using a font from the asset folder. LayoutText splits a
 * string into lines by the widths the font measures, DrawText places those lines in a box as
 * quads, and a render backend draws the list to a surface. The font keeps one texture per text and
 * size, so a test that asks for the same pair gets the very texture being drawn. Expected
 * positions are derived from measured sizes, not written as fixed glyph widths.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
// Uses EXPECT because ASSERT macros need a function returning void. A failed load therefore still
// returns null, and each caller must assert on the result before using it.
std::shared_ptr<Font> ShippedFont() {
    std::string err;
    auto f = Font::Load(std::string(SNOUT_SOURCE_DIR) + "/assets/Fonts/DejaVuSans.ttf", &err);
    EXPECT_TRUE(f) << err;
    return f;
}
}  // namespace

TEST(TextLayout, WrapsAtWordsAndBreaksLongWords) {
    auto font = ShippedFont();
    ASSERT_TRUE(font);
    TextStyle st;
    st.pixelSize = 20;
    // The limit comes from the font's own measurement, so the break falls before "coin" whatever
    // the glyph widths are. The space at the break belongs to neither line.
    int w = font->MeasureWidth("Not enough", 20);
    TextLayout lay = LayoutText(*font, "Not enough coin", st, float(w) + 2);
    ASSERT_EQ(lay.lines.size(), 2u);
    EXPECT_EQ(lay.lines[0].text, "Not enough");
    EXPECT_EQ(lay.lines[1].text, "coin");
    for (const auto& l : lay.lines) EXPECT_LE(l.width, float(w) + 2);

    // Only "Int" plus one pixel fits, so the word has to be split between letters. Joining the
    // pieces must give it back with nothing lost and no hyphen added.
    TextLayout longWord = LayoutText(*font, "Internet", st, float(font->MeasureWidth("Int", 20)) + 1);
    EXPECT_GT(longWord.lines.size(), 1u);
    std::string joined;
    for (const auto& l : longWord.lines) joined += l.text;
    EXPECT_EQ(joined, "Internet");

    st.wrap = false;
    EXPECT_EQ(LayoutText(*font, "Not enough coin", st, 10).lines.size(), 1u);
    // Line feeds still break the text with wrapping off, and the empty line between b and c counts
    // in both the number of lines and the height.
    TextLayout breaks = LayoutText(*font, "a\nb\n\nc", st, 0);
    EXPECT_EQ(breaks.lines.size(), 4u);
    EXPECT_NEAR(breaks.height, float(font->LineHeight(20)) * 4, 0.01f);
}

// Widths are remembered per size: the same text at another size is measured anew.
TEST(Font, WidthsAreKeptPerPixelSize) {
    auto font = ShippedFont();
    ASSERT_TRUE(font);
    const int small = font->MeasureWidth("Daily Bonus", 12);
    const int large = font->MeasureWidth("Daily Bonus", 36);
    EXPECT_GT(small, 0);
    // The size is three times larger, so the width should be roughly triple; asking only for more
    // than double leaves room for rounding. Repeating both measurements then shows that neither
    // size replaced the other.
    EXPECT_GT(large, small * 2);
    EXPECT_EQ(font->MeasureWidth("Daily Bonus", 12), small);
    EXPECT_EQ(font->MeasureWidth("Daily Bonus", 36), large);
    EXPECT_GT(font->MeasureWidth("Daily Bonus!", 12), small);
}

TEST(TextLayout, AlignsInsideTheBox) {
    auto font = ShippedFont();
    ASSERT_TRUE(font);
    TextStyle st;
    st.pixelSize = 24;
    // A width of 0 means no limit here: "Win" stays on one line even though wrapping is on by
    // default.
    TextLayout lay = LayoutText(*font, "Win", st, 0);
    struct Case {
        TextAlignment a;
        float x, y;  // expected top-left of the line quad
    };
    float tw = float(font->LineTexture("Win", 24)->Width());
    float th = float(font->LineTexture("Win", 24)->Height());
    // The box starts at 10, 20 and measures 200 x 100, so its far edges are 210 and 120.
    // Horizontal placement uses the width of the line, vertical placement the height of the whole
    // layout.
    Case cases[] = {
        {TextAlignment::UpperLeft, 10, 20},
        {TextAlignment::MiddleCenter, 10 + (200 - tw) / 2, 20 + (100 - lay.height) / 2},
        {TextAlignment::LowerRight, 210 - tw, 120 - lay.height},
    };
    for (const auto& c : cases) {
        st.alignment = c.a;
        DrawList list;
        DrawText(list, *font, lay, st, {10, 20, 200, 100}, 0.5f);
        ASSERT_EQ(list.Vertices().size(), 4u);
        // Quads are placed on whole pixels, so a fraction left by centring is rounded away.
        EXPECT_NEAR(list.Vertices()[0].x, std::round(c.x), 0.01f);
        EXPECT_NEAR(list.Vertices()[0].y, std::round(c.y), 0.01f);
        EXPECT_NEAR(list.Vertices()[2].y - list.Vertices()[0].y, th, 0.01f);
        // An opacity of 0.5 gives 127.5 out of 255, which rounds up to 128.
        EXPECT_EQ(list.Vertices()[0].a, 128);
    }
    // The same line at the same size is one cached texture.
    size_t cached = font->CachedLines();
    font->LineTexture("Win", 24);
    EXPECT_EQ(font->CachedLines(), cached);
}

// Over a long run the line cache fills with texts shown once (counters, level numbers):
// once a renderer has a line, its CPU copy goes, and it comes back the same when another
// renderer asks; the lines go with their font.
TEST(Font, LinePixelsGoOnceUploadedAndComeBackTheSame) {
    // Taken before the font loads, so the comparison at the end covers just the textures made in
    // this test.
    const size_t liveAtStart = Texture::LiveCount();
    auto font = ShippedFont();
    ASSERT_TRUE(font);
    const Texture* tex = font->LineTexture("Level 27", 24);
    ASSERT_TRUE(tex);
    // A copy is needed because drawing will drop the texture's own pixels.
    const std::vector<uint8_t> pixels = tex->Rgba();
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(tex->CanDropPixels());

    TextStyle st;
    st.pixelSize = 24;
    TextLayout lay = LayoutText(*font, "Level 27", st, 0);
    DrawList list;
    DrawText(list, *font, lay, st, {0, 0, 200, 40}, 1.0f);
    std::string err;
    auto first = SdlRenderBackend::Offscreen(200, 40, &err);
    ASSERT_TRUE(first) << err;
    first->Draw(list, {0, 0, 0, 1});
    EXPECT_FALSE(tex->HasPixels());

    auto second = SdlRenderBackend::Offscreen(200, 40, &err);
    ASSERT_TRUE(second) << err;
    // The second backend has no uploaded copy of its own, so the pixels must be produced again for
    // it, and they are dropped once more after the upload.
    second->Draw(list, {0, 0, 0, 1});
    EXPECT_FALSE(tex->HasPixels());
    // The comparison runs over whole rows including padding, so its byte length fits both surfaces
    // only if their pitches agree.
    ASSERT_EQ(first->Surface()->pitch, second->Surface()->pitch);
    EXPECT_EQ(std::memcmp(first->Surface()->pixels, second->Surface()->pixels,
                          size_t(first->Surface()->pitch) * size_t(first->Surface()->h)),
              0);
    EXPECT_EQ(tex->Rgba(), pixels);

    first.reset();
    second.reset();
    // The font owns the line textures, so tex dangles from here on. The layout and draw list are
    // still alive, which means neither may keep a texture alive.
    font.reset();
    EXPECT_EQ(Texture::LiveCount(), liveAtStart);
}

TEST(Font, MissingOrBrokenFileIsAClearError) {
    std::string err;
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", &err));
    EXPECT_NE(err.find("/nonexistent/font.ttf"), std::string::npos);
    err.clear();
    // This file exists but holds no font, so it gets past opening and fails on its content. The
    // error was cleared first so that the check reads only this failure.
    EXPECT_FALSE(Font::Load(std::string(SNOUT_SOURCE_DIR) + "/assets/Fonts/LICENSE", &err));
    EXPECT_NE(err.find("not a readable font"), std::string::npos);
}
