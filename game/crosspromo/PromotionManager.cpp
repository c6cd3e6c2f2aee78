/*
 * Downloads a picture and shows it as a clickable button in a screen corner. SetupCrossPromotion
 * stores the settings and starts Download, which fills TextureLoaded some frames later. Update
 * checks the picture and canShow each frame, builds the overlay when first needed, and from then
 * on switches, moves and resizes it.
 */
#include "game/crosspromo/PromotionManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/crosspromo/CrossAdv.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MarlowBridge.h"

namespace game {

void PromotionManager::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<CrossPromotionPosition>(
        "CrossPromotionPosition", {{"TopLeft", 0}, {"BottomLeft", 1}, {"TopRight", 2}, {"BottomRight", 3}});
    TypeRegistry::Register<PromotionManager>("PromotionManager")
        .Base<engine::Component>()
        .Field("CrossPromotionUrl", &PromotionManager::CrossPromotionUrl)
        .Field("ImageUrl", &PromotionManager::ImageUrl)
        .Field("canShow", &PromotionManager::canShow)
        .Field("size", &PromotionManager::size)
        .Field("position", &PromotionManager::position)
        .Method("ShowPromotion", &PromotionManager::ShowPromotion)
        .Method("HidePromotion", &PromotionManager::HidePromotion);
}

void PromotionManager::SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl,
                                           engine::Vec2 buttonSize, CrossPromotionPosition corner) {
    CrossPromotionUrl = clickUrl;
    ImageUrl = imageUrl;
    size = buttonSize;
    position = corner;
    // The settings above are kept even when a URL is empty; only the download is skipped.
    if (ImageUrl.empty() || CrossPromotionUrl.empty()) return;
    StartCoroutine(Download(ImageUrl));
}

// The URL is taken by value because the coroutine runs on after the call returns, when the
// caller's string may have changed or gone.
engine::Routine PromotionManager::Download(std::string url) {
    if (!CrossAdv::WebUrl(url)) co_return;
    engine::HttpRequestSettings s = engine::DefaultHttpRequestSettings();
    // At most 8 MiB (8 * 1,048,576 bytes) and 20 seconds for the whole transfer.
    s.maxBytes = 8u << 20;
    s.totalTimeoutMs = 20000;
    auto op = engine::Http::Get(url, s);
    co_await engine::WaitAsync(op);
    const engine::HttpResponse& r = op->Response();
    std::string why;
    // A failed transfer or decode clears any earlier picture, so the next Update hides the button.
    // `why` stays empty when the transfer itself failed, and the log then takes the response's
    // error.
    TextureLoaded = r.Succeeded() ? engine::Texture::Decode(r.body, url, &why) : nullptr;
    if (!TextureLoaded) engine::Debug::Log("PromotionManager: picture not loaded: " + (why.empty() ? r.error : why));
}

// Keeps a margin of 10 pixels to the edges. A 100 x 100 button at BottomRight on a 1920 x 1080
// screen starts at 1920 - 100 - 10 = 1810 and 1080 - 100 - 10 = 970.
engine::Vec2 PromotionManager::ButtonOrigin(CrossPromotionPosition corner, engine::Vec2 b, engine::Vec2 screen) {
    switch (corner) {
        case CrossPromotionPosition::TopLeft:
            return {10, 10};
        case CrossPromotionPosition::BottomLeft:
            return {10, screen.y - b.y - 10};
        case CrossPromotionPosition::TopRight:
            return {screen.x - b.x - 10, 10};
        case CrossPromotionPosition::BottomRight:
            return {screen.x - b.x - 10, screen.y - b.y - 10};
    }
    return {0, 0};
}

engine::RectTransform* PromotionManager::ButtonRect() const {
    engine::GameObject* o = overlay_.Live();
    // A hidden overlay keeps its objects, so its active state has to be checked as well.
    return o && o->ActiveSelf() ? button_.Live() : nullptr;
}

void PromotionManager::Click() {
    engine::Device::OpenUrl(CrossPromotionUrl);
    if (MarlowBridge* bridge = MarlowBridge::Get())
        if (AnalyticsManager* analytics = bridge->analytics.Live()) analytics->LogGameEvent("click_cross_promotion");
}

void PromotionManager::Update() {
    bool draw = canShow && TextureLoaded;
    if (!draw) {
        if (engine::GameObject* o = overlay_.Live()) o->SetActive(false);
        return;
    }
    // Built once and reused; it is built again only if the overlay object has been destroyed.
    if (!overlay_.Live()) {
        // An overlay canvas of its own, in screen pixels, above the game's screens.
        engine::GameObject* o = engine::GameObject::CreateWith<engine::RectTransform>("PromotionOverlay");
        o->AddComponent<engine::Canvas>()->sortingOrder = 900;
        engine::GameObject* b =
            engine::GameObject::CreateWith<engine::RectTransform>("PromotionButton", &o->transform());
        auto* rt = static_cast<engine::RectTransform*>(&b->transform());
        // Anchors and pivot all sit at the parent's top-left corner, so the anchored position is
        // the offset between the two top-left corners.
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 1});
        picture_ = b->AddComponent<engine::RawImage>();
        // The handler holds a Ref rather than `this`, so a click that arrives after the manager is
        // gone does nothing.
        engine::Ref<PromotionManager> self = this;
        b->AddComponent<engine::Button>()->onClick.Add([self] {
            if (PromotionManager* m = self.Live()) m->Click();
        });
        overlay_ = o;
        button_ = rt;
    }
    engine::GameObject* o = overlay_.Live();
    o->SetActive(true);
    engine::Vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
    engine::Vec2 at = ButtonOrigin(position, size, screen);
    if (auto* rt = button_.Live()) {
        rt->SetSizeDelta(size);
        // ButtonOrigin counts y downwards while the rect counts it upwards, hence the sign change:
        // 970 becomes -970.
        rt->SetAnchoredPosition({at.x, -at.y});
    }
    if (auto* pic = picture_.Live()) pic->SetTexture(TextureLoaded);
}

void PromotionManager::OnDestroy() {
    // The overlay is not a child of this object, so it would stay on screen if it were not
    // destroyed here.
    if (engine::GameObject* o = overlay_.Get()) engine::Object::Destroy(o);
}

}  // namespace game
