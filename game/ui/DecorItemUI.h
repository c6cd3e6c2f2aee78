#pragma once
// One card of the decor menu: an item of the open decor type, owned and equipped, owned,
// for coins or for a rewarded advert. Cards are pooled and set up again by Init.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class DecorItemUI : public engine::Component {
public:
    static void RegisterType();

    int id = 0;
    int price = 0;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Image> board;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<engine::GameObject> buyCoinObj;
    engine::Ref<engine::GameObject> adsObj;
    engine::Ref<engine::GameObject> useObj;
    engine::Ref<engine::GameObject> usedObj;
    engine::Ref<engine::GameObject> noticeObj;

    void Start() override;
    void Init(int id, int price);
    void PressedUseBtn();
    void PressedBuyBtn();

private:
    void RefreshNotice();
    void OnChangeDecor();
    void Buy(int type);
    void SetBoard(bool selected);
    bool subscribed_ = false;
};

}  // namespace game
