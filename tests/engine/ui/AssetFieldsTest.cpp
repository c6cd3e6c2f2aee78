// Interface prefabs name their sprites and fonts by resource path.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/ProcessState.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// Registers the component types the prefab text names and points resource paths at the asset
// folder. Clearing the cache before and after each test matters because the test counts cached
// sizes: a sprite left over from elsewhere could already hold some.
struct UiAssetFields : UiFixture {
    UiAssetFields() {
        RegisterUITypes();
        Resources::SetRoot(std::filesystem::path(SNOUT_SOURCE_DIR) / "assets");
        Resources::Clear();
    }
    ~UiAssetFields() override { Resources::Clear(); }
};
}  // namespace

TEST_F(UiAssetFields, ImageSpriteTextFontAndButtonSpritesFromPaths) {
    PrefabError err;
    auto prefab = Prefab::Parse(R"({
      "name": "Canvas",
      "transform": {"type": "RectTransform"},
      "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Candy", "transform": {"type": "RectTransform", "sizeDelta": [160, 160]},
         "components": [{"type": "Image", "fields": {"sprite": "Candy/0", "preserveAspect": true}},
                        {"type": "Button", "fields": {"transition": "SpriteSwap", "pressedSprite": "Candy/1"}}]},
        {"name": "Label", "transform": {"type": "RectTransform", "sizeDelta": [400, 80], "anchoredPosition": [0, -200]},
         "components": [{"type": "Text", "fields": {"text": "Level 7", "font": "Fonts/DejaVuSans", "fontSize": 40,
                                                   "alignment": "MiddleCenter"}}]}
      ]})",
                                "Test/Menu", &err);
    ASSERT_TRUE(prefab) << err.Message();
    // Parsing has already dealt with the asset paths, so a prefab that parsed is expected to give
    // components with their sprites and fonts in place.
    GameObject* canvas = prefab->Instantiate();
    ASSERT_TRUE(canvas);
    auto* image = canvas->transform().Find("Candy")->gameObject().GetComponent<Image>();
    auto candy = Resources::Load<Sprite>("Candy/0");
    ASSERT_TRUE(candy);
    // Compares pointers, not contents: the field and the direct load must share one object. The
    // checks on candy further down rely on this, since they inspect the same sprite the image
    // draws.
    EXPECT_EQ(image->sprite, candy);
    auto* button = canvas->transform().Find("Candy")->gameObject().GetComponent<Button>();
    EXPECT_EQ(button->spriteState.pressedSprite, Resources::Load<Sprite>("Candy/1"));
    auto* text = canvas->transform().Find("Label")->gameObject().GetComponent<Text>();
    EXPECT_EQ(text->font, Resources::Load<Font>("Fonts/DejaVuSans"));
    EXPECT_EQ(text->alignment, TextAlignment::MiddleCenter);

    // Drawn at 160 pixels, the vector candy is rasterised for that width.
    Frame();
    DrawList list;
    // The canvas has no scaler, so the 160 units of the image are 160 pixels on the screen.
    RenderSystem::Get().BuildFrame(list, 540, 960);
    EXPECT_EQ(candy->CachedSizes(), 1u);
    PixelRect uv;
    const Texture* t = candy->TextureFor(160, 160, &uv);
    ASSERT_TRUE(t);
    EXPECT_EQ(candy->CachedSizes(), 1u);  // the size drawn is the one cached
    // Size steps round up, so the texture may be wider than requested but not narrower.
    EXPECT_GE(t->Width(), 160);

    // An unknown path makes the whole parse fail instead of leaving the field empty, and the
    // message names the path so that the faulty entry can be found.
    EXPECT_FALSE(Prefab::Parse(R"({"transform": {"type": "RectTransform"},
        "components": [{"type": "Text", "fields": {"font": "Fonts/Nope"}}]})",
                               "Test/Bad", &err));
    EXPECT_NE(err.Message().find("Fonts/Nope"), std::string::npos) << err.Message();
}
