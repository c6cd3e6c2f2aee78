#pragma once
// One dog skin in the skin shop: the dog dressed in it, and whether it is equipped,
// owned, for coins or for a rewarded advert. Buying equips it at once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class ItemUI : public engine::Component {
public:
    static void RegisterType();

    int id = 0;
    int price = 0;
    engine::Ref<engine::GameObject> buyObj;
    engine::Ref<engine::GameObject> useObj;
    engine::Ref<engine::GameObject> usedObj;
    engine::Ref<engine::GameObject> adsObj;
    engine::Ref<engine::GameObject> coinObj;
    engine::Ref<engine::GameObject> noticeCoinObj;
    engine::Ref<engine::ParticleSystem> vfx;
    engine::Ref<engine::SkeletonGraphic> dogAnim;
    engine::Ref<engine::SkeletonGraphic> mouthAnim;
    engine::Ref<engine::Text> priceTxt;
    bool isFirst = false;

    void Start() override;
    void Init(int id, int price);
    void PressedUseBtn();
    void PressedBuyBtn();

private:
    void Buy();
    void OnChangeSkin();
    void RefreshNotice();

    bool subscribed_ = false;
};

}  // namespace game
