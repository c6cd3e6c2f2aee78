#pragma once
// A single promotion button in a screen corner, with a downloaded picture; a click
// opens the link and logs "click_cross_promotion". Nothing in the game calls it; it
// draws nothing until set up and shown.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/crosspromo/CrossPromotionPosition.h"

namespace engine {
class Texture;
class RectTransform;
class RawImage;
}  // namespace engine

namespace game {

class PromotionManager : public engine::Component {
public:
    static void RegisterType();
    std::string CrossPromotionUrl;
    std::string ImageUrl;
    std::shared_ptr<engine::Texture> TextureLoaded;
    bool canShow = false;
    engine::Vec2 size{100, 100};
    CrossPromotionPosition position = CrossPromotionPosition::TopLeft;

    void SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, engine::Vec2 buttonSize,
                             CrossPromotionPosition corner);
    void ShowPromotion() { canShow = true; }
    void HidePromotion() { canShow = false; }

    // Top-left corner of the button in screen pixels (y down) for a screen size.
    static engine::Vec2 ButtonOrigin(CrossPromotionPosition corner, engine::Vec2 buttonSize, engine::Vec2 screen);
    // The button drawn now, or null.
    engine::RectTransform* ButtonRect() const;
    void Click();

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Download(std::string url);
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::RectTransform> button_;
    engine::Ref<engine::RawImage> picture_;
};

}  // namespace game
