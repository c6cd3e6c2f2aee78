// Sprites, fonts and materials by resource path, and prefab fields that name them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderTestScene.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An ofstream does not create folders, so the parents are made first. The temporary stream is
// closed at the end of its statement, so the text is on disk when this returns. Binary mode keeps
// the bytes as given.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A 6 x 3 picture, saved as PNG or JPEG.
void WriteImage(const fs::path& file, bool jpeg) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed ASSERT leaves only this helper, not the SetUp that called it; the test is still
    // marked as failed.
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    // IMG_SaveJPG takes a quality from 0 to 100, and both calls return 0 on success. JPEG is
    // lossy, so the tests compare this picture's size and never its colours.
    int rc = jpeg ? IMG_SaveJPG(s, file.string().c_str(), 90) : IMG_SavePNG(s, file.string().c_str());
    // Freed before the check below, because a failing ASSERT returns at once and would leak the
    // surface.
    SDL_FreeSurface(s);
    ASSERT_EQ(rc, 0) << IMG_GetError();
}

// A resource root of its own per test, with a few files of every kind.
class RenderLoaders : public ::testing::Test {
protected:
    // The order matters: process state is reset before the render types are registered, and the
    // files are all written before the root points at them.
    void SetUp() override {
        ProcessState::Reset();
        RegisterRenderTypes();
        // The process id keeps test processes running side by side out of each other's files.
        // Tests within one process share the folder name, so it is emptied before each of them.
        dir = fs::temp_directory_path() / ("snout-render-loaders-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Write(dir / "Icons/Star.svg", rendertest::kStarSvg);
        WriteImage(dir / "Icons/Pic.png", false);
        WriteImage(dir / "Icons/Photo.jpg", true);
        Write(dir / "Icons/Broken.svg", "<svg width='10'");
        Write(dir / "Icons/Junk.png", "not a picture");
        Write(dir / "Fonts/Junk.ttf", "not a font");
        // copy_file does not create folders either; this relies on the Write of Junk.ttf just
        // above having made Fonts.
        fs::copy_file(fs::path(SNOUT_SOURCE_DIR) / "assets/Fonts/DejaVuSans.ttf", dir / "Fonts/Sans.ttf");
        Resources::SetRoot(dir);
        // Loads are cached by path, and every test reuses paths such as Icons/Star, so what an
        // earlier test loaded must not answer for this one's files.
        Resources::Clear();
    }
    void TearDown() override {
        // Cached assets are let go before the process state is reset and their files are deleted.
        Resources::Clear();
        ProcessState::Reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(RenderLoaders, SpritesLoadFromEveryImageKindAndSvgsStayVector) {
    auto star = Resources::Load<Sprite>("Icons/Star");
    ASSERT_TRUE(star);
    EXPECT_TRUE(star->IsVector());
    EXPECT_EQ(star->Name(), "Icons/Star");
    // The size comes from the document's own width and height, 64 by 64.
    EXPECT_EQ(star->PixelSize(), Vec2(64, 64));
    EXPECT_EQ(star->Size(), Vec2(0.64f, 0.64f));             // 100 pixels per unit
    EXPECT_EQ(Resources::Load<Sprite>("Icons/Star"), star);  // cached

    // Drawn small and large, the document is rasterised at each size, not scaled.
    PixelRect uv;
    const Texture* small = star->TextureFor(20, 20, &uv);
    ASSERT_TRUE(small);
    // The width is copied out now, so the checks below do not depend on the first texture
    // outliving the second TextureFor call.
    const int smallWidth = small->Width();
    const Texture* large = star->TextureFor(300, 300, &uv);
    ASSERT_TRUE(large);
    // The width is a bucket, not the exact size asked for, so nearby sizes can share a raster. The
    // bucket for 300 must be at least 300, or the picture would be stretched when drawn.
    EXPECT_EQ(smallWidth, Sprite::SizeBucket(20));
    EXPECT_EQ(large->Width(), Sprite::SizeBucket(300));
    EXPECT_GE(large->Width(), 300);

    // A path works with or without its extension: Icons/Pic and Icons/Pic.png both reach the 6 x 3
    // PNG.
    for (const char* path : {"Icons/Pic", "Icons/Photo", "Icons/Pic.png"}) {
        auto s = Resources::Load<Sprite>(path);
        ASSERT_TRUE(s) << path;
        EXPECT_FALSE(s->IsVector()) << path;
        EXPECT_EQ(s->PixelSize(), Vec2(6, 3)) << path;
        // With no pivot given, a loaded sprite turns about its centre.
        EXPECT_EQ(s->Pivot(), Vec2(0.5f, 0.5f)) << path;
    }
    auto tex = Resources::Load<Texture>("Icons/Photo");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 6);
}

TEST_F(RenderLoaders, BrokenOrMissingFilesGiveNullAndSayWhy) {
    // The second field is a piece of the expected message, not the whole of it, so the wording
    // around it may change freely.
    struct Case {
        const char* path;
        const char* why;
    } cases[] = {
        {"Icons/Broken", "not an SVG document"},
        {"Icons/Junk", "Junk.png"},
        {"Icons/Nope", "no file for it"},
    };
    for (const Case& c : cases) {
        // A fresh string per case, so that a message left by the previous row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(Resources::Load<Sprite>(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.path << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(Resources::Load<Font>("Fonts/Junk", error));
    EXPECT_NE(error.find("Junk.ttf"), std::string::npos) << error;
}

TEST_F(RenderLoaders, FontsLoadByPathAndMeasure) {
    auto font = Resources::Load<Font>("Fonts/Sans");
    ASSERT_TRUE(font);
    // Only the order of the widths is checked, at the same size of 28, so the test does not hang
    // on exact glyph metrics.
    EXPECT_GT(font->MeasureWidth("Level 12", 28), font->MeasureWidth("Level", 28));
    EXPECT_GT(font->LineHeight(28), 20);
}

TEST_F(RenderLoaders, MaterialFilesReadColourTextureAndTiling) {
    std::string error;
    auto m = ParseMaterial(R"({"color": "#ff000080", "texture": "Icons/Star", "tiling": [2.5, 1]})", "Rope/Red", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->name, "Rope/Red");
    EXPECT_NEAR(m->color.r, 1, 1e-6);
    EXPECT_NEAR(m->color.g, 0, 1e-6);
    // The last two hex digits are alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(m->color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(m->tiling, Vec2(2.5f, 1));
    ASSERT_TRUE(m->texture);
    EXPECT_EQ(m->texture->Width(), 128);  // the 64 px document at twice its size
    EXPECT_EQ(m->texture->Height(), 128);

    m = ParseMaterial(R"({"color": [0.5, 0.25, 1]})", "Plain", error);
    ASSERT_TRUE(m) << error;
    EXPECT_FALSE(m->texture);
    // Three numbers are red, green and blue; alpha is filled in as 1.
    EXPECT_EQ(m->color, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(m->tiling, Vec2(1, 1));

    // The member appears twice and the later one wins, so the null leaves the material without a
    // texture.
    m = ParseMaterial(R"({"texture": "Icons/Pic", "texture": null})", "NoTex", error);
    ASSERT_TRUE(m) << error;
    EXPECT_FALSE(m->texture);
    m = ParseMaterial(R"({"texture": "Icons/Pic"})", "Png", error);
    // Both are tested in one ASSERT because the next line follows the texture pointer.
    ASSERT_TRUE(m && m->texture) << error;
    EXPECT_EQ(m->texture->Width(), 6);
}

TEST_F(RenderLoaders, BadMaterialFilesAreRefusedWithTheReason) {
    // Each row holds one fault. A reason such as /color is the path of the offending member within
    // the document, while a texture that fails to load passes on the loader's own message.
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"colour": "#fff"})", "unknown member \"colour\""},
        {R"({"color": "red"})", "/color"},
        {R"({"color": [1, 0]})", "/color"},
        {R"({"tiling": 2})", "/tiling"},
        {R"({"tiling": [-1, 1]})", "/tiling"},
        {R"({"texture": 3})", "/texture"},
        {R"({"texture": "Icons/Nope"})", "cannot load 'Icons/Nope'"},
        {R"({"texture": "../secret"})", "/texture"},
        {R"({"texture": "Icons/Broken"})", "not an SVG document"},
        {R"({"texture": "Icons/Junk"})", "Junk.png"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseMaterial(c.text, "M", error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(RenderLoaders, MaterialsLoadFromFilesOrBareImages) {
    // A member whose name starts with two slashes is skipped as a note, while any other unknown
    // name, such as colour in the test above, is refused.
    Write(dir / "Materials/Glow.json", R"({"color": "#00ff00", "tiling": [4, 1], "// note": "ignored"})");
    Write(dir / "Materials/Bad.json", R"({"tiling": "wide"})");
    auto glow = Resources::Load<Material>("Materials/Glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->name, "Materials/Glow");
    EXPECT_EQ(glow->tiling, Vec2(4, 1));

    // An image path is a white material of that texture.
    auto tile = Resources::Load<Material>("Icons/Star");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->color, Color::White());
    ASSERT_TRUE(tile->texture);
    EXPECT_EQ(tile->tiling, Vec2(1, 1));

    std::string error;
    EXPECT_FALSE(Resources::Load<Material>("Materials/Bad", error));
    // The message has to name both the file and the member in it, since someone who loads by path
    // sees neither.
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/tiling"), std::string::npos) << error;
}

TEST_F(RenderLoaders, PrefabFieldsNameSpritesFontsAndMaterials) {
    // Written before the prefab is parsed, because parsing fails when a field names an asset that
    // cannot be loaded, as the end of this test shows.
    Write(dir / "Materials/Rope.json", R"({"color": "#336699", "texture": "Icons/Pic"})");
    Engine engine;
    PrefabError err;
    auto prefab = Prefab::Parse(R"({
      "name": "Root",
      "children": [
        {"name": "Star", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Icons/Star"}}]},
        {"name": "Label", "components": [{"type": "TextRenderer",
                                          "fields": {"text": "Hi", "font": "Fonts/Sans", "alignment": "LowerRight"}}]},
        {"name": "Rope", "components": [{"type": "LineRenderer",
                                         "fields": {"materials": ["Materials/Rope", "Icons/Star"]}}]}
      ]})",
                                "Test/Root", &err);
    ASSERT_TRUE(prefab) << err.Message();
    GameObject* root = prefab->Instantiate();
    ASSERT_TRUE(root);
    auto* sr = root->transform().Find("Star")->gameObject().GetComponent<SpriteRenderer>();
    // Equality here is of pointers: the field must hold the very sprite the cache returns for that
    // path, not a second copy.
    EXPECT_EQ(sr->sprite, Resources::Load<Sprite>("Icons/Star"));
    auto* text = root->transform().Find("Label")->gameObject().GetComponent<TextRenderer>();
    EXPECT_EQ(text->font, Resources::Load<Font>("Fonts/Sans"));
    EXPECT_EQ(text->alignment, TextAlignment::LowerRight);
    auto* line = root->transform().Find("Rope")->gameObject().GetComponent<LineRenderer>();
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(line->materials.size(), 2u);
    Color blue;
    // The hex colour gives 0x33, 0x66 and 0x99 over 255, that is 0.2, 0.4 and 0.6.
    ASSERT_TRUE(Color::FromHex("#336699", blue));
    EXPECT_EQ(line->materials[0]->color, blue);
    // The second name is a bare image, so it becomes a white material, shared through the cache
    // like any other.
    EXPECT_EQ(line->materials[1], Resources::Load<Material>("Icons/Star"));

    // A prefab naming a sprite that is not there does not load.
    EXPECT_FALSE(Prefab::Parse(R"({"components": [{"type": "SpriteRenderer", "fields": {"sprite": "Icons/Nope"}}]})",
                               "Test/Bad", &err));
    EXPECT_NE(err.Message().find("Icons/Nope"), std::string::npos) << err.Message();
}

// The shipped art: backgrounds, candies, the font and the rope tiles the skins name.
TEST(RenderLoadersShipped, GameAssetsLoadByTheirPaths) {
    // This test does not use the fixture, so it registers the types, sets the root and clears the
    // cache itself.
    RegisterRenderTypes();
    RegisterRenderTypes();  // twice is harmless
    Resources::SetRoot(fs::path(SNOUT_SOURCE_DIR) / "assets");
    Resources::Clear();
    for (const char* path : {"BG/3", "Candy/0"}) {
        auto s = Resources::Load<Sprite>(path);
        ASSERT_TRUE(s) << path;
        EXPECT_TRUE(s->IsVector()) << path;
    }
    EXPECT_EQ(Resources::Load<Sprite>("BG/3")->PixelSize(), Vec2(1080, 1920));
    // At 100 pixels per unit, 0.8 units means an 80 pixel document.
    EXPECT_EQ(Resources::Load<Sprite>("Candy/0")->Size(), Vec2(0.8f, 0.8f));
    EXPECT_TRUE(Resources::Load<Font>("Fonts/DejaVuSans"));
    auto rope = Resources::Load<Material>("Sprites/Dog/Rope/rope_classic");
    ASSERT_TRUE(rope);
    ASSERT_TRUE(rope->texture);
    EXPECT_EQ(rope->texture->Width(), 256);
    EXPECT_EQ(rope->texture->Height(), 128);
    // The root and the cache are shared by the whole process, so both are put back to empty for
    // whichever test runs next.
    Resources::Clear();
    Resources::SetRoot({});
}
