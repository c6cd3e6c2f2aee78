#pragma once
// One toilet in the toilet shop: its two pictures and name, and whether it is equipped,
// owned or still to take. Taking a toilet costs nothing; its price or advert marker is
// only shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class ToiletItemUI : public engine::Component {
public:
    static void RegisterType();

    int id = 0;
    int price = 0;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::GameObject> buyCoinObj;
    engine::Ref<engine::GameObject> adsObj;
    engine::Ref<engine::GameObject> useObj;
    engine::Ref<engine::GameObject> usedObj;
    engine::Ref<engine::GameObject> noticeObj;
    engine::Ref<engine::Image> male;
    engine::Ref<engine::Image> female;
    engine::Ref<engine::ParticleSystem> vfx;
    bool isFirst = false;

    void Start() override;
    void Init(int id, int price);
    void PressedUseBtn();
    void PressedBuyBtn();

private:
    void OnChangeSkin();
    void RefreshNotice();

    bool subscribed_ = false;
};

}  // namespace game
