/*
 * Parses a menu written as JSON into a prefab, instantiates it, and checks that the authored
 * values reach the live components before clicking its button by path. The types are registered
 * first, because the data names components, fields and methods by string. The fixture supplies the
 * 540 x 960 screen, and one frame runs before any size is read. The click at the end ties it
 * together: it must change the same bar whose starting fill was checked earlier.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UITypes.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// A menu as authored data: a stretched panel, a filled bar, a button whose click turns
// the bar full through an authored call, and a scroll view wired by path.
const char* kMenu = R"({
  "name": "Canvas",
  "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas", "fields": {"sortingOrder": 3}}],
  "children": [{
    "name": "Menu",
    "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                  "offsetMin": [0, 0], "offsetMax": [0, 0]},
    "children": [
      {"name": "Bar",
       "transform": {"type": "RectTransform", "sizeDelta": [200, 20], "anchoredPosition": [0, 100]},
       "components": [{"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal",
                                                   "fillAmount": 0.25, "color": "#ff0000ff"}}]},
      {"name": "FillBtn",
       "transform": {"type": "RectTransform", "sizeDelta": [160, 60]},
       "components": [{"type": "Image"},
                      {"type": "Button", "fields": {"onClick": [
                        {"target": "Menu/Bar", "component": "Image", "method": "SetFillAmount", "arg": 1.0}]}}]},
      {"name": "List",
       "transform": {"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [0, -200]},
       "components": [{"type": "ScrollRect", "fields": {"content": "Menu/List/Content", "horizontal": false,
                                                        "movementType": "Clamped"}}],
       "children": [{"name": "Content", "transform": {"type": "RectTransform", "sizeDelta": [200, 600]}}]}
    ]
  }]
})";
}  // namespace

TEST_F(UiFixture, MenuFromPrefabDataLaysOutAndClicks) {
    RegisterAssetTypes();
    RegisterUITypes();
    RegisterUITypes();  // twice is harmless
    const TypeInfo* image = TypeRegistry::Find("Image");
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->FindField("fillAmount"));
    EXPECT_TRUE(image->FindField("color"));  // from Graphic
    EXPECT_TRUE(image->FindMethod("SetNativeSize"));

    // Parse reports failure through an empty result and fills err, so the assertion can print the
    // reason before the prefab is used.
    PrefabError err;
    auto prefab = Prefab::Parse(kMenu, "TestMenu", &err);
    ASSERT_TRUE(prefab) << err.Message();
    GameObject* root = prefab->Instantiate();
    ASSERT_TRUE(root);
    Frame();
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, 3);
    auto* menu = static_cast<RectTransform*>(root->transform().Find("Menu"));
    ASSERT_TRUE(menu);
    // Anchors 0 to 1 span 1 x 540 and 1 x 960, and zero offsets add nothing.
    EXPECT_EQ(menu->Size(), Vec2(540, 960));  // stretched over the whole canvas

    // Find paths start below the root, so "Canvas" is left out here, while ClickUIPath further
    // down starts with it.
    auto* bar = root->transform().Find("Menu/Bar")->gameObject().GetComponent<Image>();
    EXPECT_EQ(bar->type, Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    EXPECT_EQ(bar->color, (Color{1, 0, 0, 1}));

    auto* scroll = root->transform().Find("Menu/List")->gameObject().GetComponent<ScrollRect>();
    // The data holds a path string; after instantiation the field must point at this instance's
    // own Content transform.
    EXPECT_EQ(scroll->content.Get(), root->transform().Find("Menu/List/Content"));
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);

    std::string error;
    // The click runs the authored call, SetFillAmount with 1.0 on Menu/Bar, taking the fill from
    // 0.25 to 1.
    ASSERT_TRUE(ClickUIPath("Canvas/Menu/FillBtn", error, dt)) << error;
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
}
