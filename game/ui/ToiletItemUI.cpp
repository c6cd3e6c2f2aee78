#include "game/ui/ToiletItemUI.h"

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/ui/ShopCard.h"

namespace game {

void ToiletItemUI::Start() {
    if (subscribed_) return;
    subscribed_ = true;
    auto& bus = engine::Engine::Current().Events();
    bus.Subscribe(
        EventVariables::ChangeSkin, [this] { OnChangeSkin(); }, this);
    bus.Subscribe(
        EventVariables::SpendCoin, [this] { RefreshNotice(); }, this);
}

void ToiletItemUI::Init(int newId, int newPrice) {
    if (!isFirst) {
        id = newId;
        price = newPrice;
        isFirst = true;
        const ShopSkinCatalogue* catalogue = ShopCard::Catalogue();
        if (catalogue) {
            const auto& row = catalogue->Row(ShopSkinCatalogue::kToiletRow);
            if (id >= 0 && static_cast<size_t>(id) < row.size())
                if (engine::Text* t = nameTxt.Live()) t->SetText(row[static_cast<size_t>(id)].name);
        }
        ShopCard::LoadPicture(male.Live(), "Toilet/Male/" + std::to_string(id));
        ShopCard::LoadPicture(female.Live(), "Toilet/Female/" + std::to_string(id));
    }
    RefreshNotice();
    ShopCard::PopIn(transform(), 0.25f, static_cast<float>(id) * 0.1f);
    const UserConfig& user = UserConfig::Instance();
    if (user.HasToilet(id)) {
        ShopCard::SetActive(buyCoinObj, false);
        const bool equipped = user.ToiletUsing() == id;
        ShopCard::SetActive(useObj, !equipped);
        ShopCard::SetActive(usedObj, equipped);
        return;
    }
    ShopCard::SetActive(buyCoinObj, true);
    ShopCard::SetActive(useObj, false);
    ShopCard::SetActive(usedObj, false);
    const bool forAdvert = price <= 0;
    ShopCard::SetActive(adsObj, forAdvert);
    if (engine::Text* t = priceTxt.Live()) {
        t->gameObject().SetActive(!forAdvert);
        if (!forAdvert) t->SetText(std::to_string(price));
    }
}

void ToiletItemUI::RefreshNotice() { ShopCard::SetActive(noticeObj, UserConfig::Instance().CanBuyToilet(id)); }

void ToiletItemUI::PressedUseBtn() {
    ShopCard::PlayOneShot("GetReward");
    UserConfig& user = UserConfig::Instance();
    user.UnlockToilet(id);
    user.SetToiletUsing(id);
    ShopCard::EmitChangeSkin(1, id);
    ShopCard::SetActive(buyCoinObj, false);
    ShopCard::SetActive(useObj, false);
    ShopCard::SetActive(usedObj, true);
}

void ToiletItemUI::PressedBuyBtn() {
    ShopCard::SetActive(buyCoinObj, false);
    ShopCard::SetActive(useObj, true);
    ShopCard::SetActive(usedObj, false);
    if (engine::ParticleSystem* p = vfx.Live()) p->Play();
    PressedUseBtn();
}

void ToiletItemUI::OnChangeSkin() {
    auto& bus = engine::Engine::Current().Events();
    if (bus.GetDataInt(EventVariables::ChangeSkin, 0) != 1) return;
    if (bus.GetDataInt(EventVariables::ChangeSkin, 1) == id || !ShopCard::IsActive(usedObj)) return;
    ShopCard::SetActive(usedObj, false);
    ShopCard::SetActive(useObj, true);
}

void ToiletItemUI::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ToiletItemUI>("ToiletItemUI")
        .Base<engine::Component>()
        .Field("id", &ToiletItemUI::id)
        .Field("price", &ToiletItemUI::price)
        .Field("priceTxt", &ToiletItemUI::priceTxt)
        .Field("nameTxt", &ToiletItemUI::nameTxt)
        .Field("buyCoinObj", &ToiletItemUI::buyCoinObj)
        .Field("adsObj", &ToiletItemUI::adsObj)
        .Field("useObj", &ToiletItemUI::useObj)
        .Field("usedObj", &ToiletItemUI::usedObj)
        .Field("noticeObj", &ToiletItemUI::noticeObj)
        .Field("male", &ToiletItemUI::male)
        .Field("female", &ToiletItemUI::female)
        .Field("vfx", &ToiletItemUI::vfx)
        .Field("isFirst", &ToiletItemUI::isFirst)
        .Method("PressedUseBtn", &ToiletItemUI::PressedUseBtn)
        .Method("PressedBuyBtn", &ToiletItemUI::PressedBuyBtn);
}

}  // namespace game
