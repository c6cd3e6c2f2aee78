/*
 * Fits a container into the part of its parent above the advert slot. Apply takes the slot height
 * in pixels, converts it to canvas units, lets Fit work out size and scale, and writes the result
 * to the RectTransform. It runs at Start and again in every LateUpdate, so a resized window or a
 * change of advert is picked up without any event.
 */
#include "game/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/MarlowBridge.h"
#include "sdk/ads/AdSandbox.h"

namespace game {

float SafeArea::SlotPixels(int width, int height, float dpiScale, bool reserveBanner) {
    const MarlowBridge* bridge = MarlowBridge::Get();
    // A showing MREC decides the slot even when reserveBanner is false; that flag matters only for
    // the banner.
    if (bridge && bridge->IsMRECsShowing)
        return sdk::AdSandbox::ViewRect(sdk::AdFormat::Mrec, width, height, dpiScale).h;
    if (!reserveBanner) return 0;
    return sdk::AdSandbox::ViewRect(sdk::AdFormat::Banner, width, height, dpiScale).h;
}

void SafeArea::Fit(engine::Vec2 parent, float slot, engine::Vec2& size, float& scale) {
    // At least one unit of height is kept, so a slot taller than the parent cannot give a zero or
    // negative room.
    const engine::Vec2 room{parent.x, std::max(1.0f, parent.y - slot)};
    // The tighter axis decides, and 1 is the ceiling, so a large parent gives a larger container
    // rather than magnified controls. A 540 x 960 parent with a slot of 60 leaves 540 x 900: the
    // scale is 900 / 960 = 0.9375 and the size 576 x 960, which covers the room exactly once
    // scaled.
    scale = std::min({1.0f, room.x / kDesignWidth, room.y / kDesignHeight});
    scale = std::max(scale, 0.05f);
    size = room / scale;
}

void SafeArea::Start() { Apply(); }

void SafeArea::LateUpdate() { Apply(); }

void SafeArea::Apply() {
    auto* rt = engine::ComponentCast<engine::RectTransform>(&transform());
    auto* parent = rt ? engine::ComponentCast<engine::RectTransform>(rt->Parent()) : nullptr;
    if (!parent) return;
    engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const float unitPixels = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    // Parent sizes are in canvas units, so the pixels are divided by the canvas scale: 100 pixels
    // at a factor of 2 are 50 units. The lower bound keeps a zero factor from dividing.
    const float slot =
        SlotPixels(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::DpiScale(), reserveBanner) /
        std::max(unitPixels, 1e-4f);
    engine::Vec2 size;
    float scale = 1;
    Fit(parent->Size(), slot, size, scale);
    // Only what changed is written: every write re-places the children.
    const engine::Vec2 bottom{0.5f, 0.0f};
    // With anchors and pivot at the bottom centre, the offset (0, slot) puts the lower edge right
    // above the slot, and scaling about the pivot leaves that edge in place.
    if (!(rt->AnchorMin() == bottom)) rt->SetAnchorMin(bottom);
    if (!(rt->AnchorMax() == bottom)) rt->SetAnchorMax(bottom);
    if (!(rt->Pivot() == bottom)) rt->SetPivot(bottom);
    if (!(rt->AnchoredPosition() == engine::Vec2{0, slot})) rt->SetAnchoredPosition({0, slot});
    if (!(rt->SizeDelta() == size)) rt->SetSizeDelta(size);
    if (!(rt->LocalScale() == engine::Vec3{scale, scale, 1})) rt->SetLocalScale({scale, scale, 1});
}

void SafeArea::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<SafeArea>("SafeArea")
        .Base<engine::Component>()
        .Field("reserveBanner", &SafeArea::reserveBanner);
}

}  // namespace game
