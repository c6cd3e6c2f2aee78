/*
 * Runs one card of the toilet shop. ShopCard::Reload calls Init on it at each opening of the shop,
 * which refreshes its faces from the profile. Pressing a button updates the profile first and then
 * announces the change on the event bus, where the previously equipped card hears it and gives up
 * its mark. The balance notice is refreshed separately whenever coins are spent.
 */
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
#include "game/ui/PopupMotion.h"
#include "game/ui/ShopCard.h"
#include "game/ui/Show.h"

namespace game {

void ToiletItemUI::Start() {
    // Pooled cards keep their listeners across reuse.
    ShopCard::Listen(
        *this, subscribed_, [this] { OnChangeSkin(); }, [this] { RefreshNotice(); });
}

void ToiletItemUI::Init(int newId, int newPrice) {
    // Identity, name and pictures are set once; later calls ignore their arguments and refresh
    // only what can change, so a card cannot be turned into another toilet this way.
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
    // The delay grows with the id, so the cards appear one after another: card 0 at once, card 3
    // after 0.3 s.
    PopupMotion::PopIn(&transform(), 0.25f, static_cast<float>(id) * 0.1f);
    const UserConfig& user = UserConfig::Instance();
    const bool owned = user.HasToilet(id);
    ShopCard::ShowOwnership(owned, user.ToiletUsing() == id, buyCoinObj, useObj, usedObj);
    // The price and advert marks matter only on the buy face, so an owned card leaves them as they
    // are.
    if (owned) return;
    // A price of 0 or less shows the advert mark and hides the price text; a price of 500 does the
    // opposite and writes "500".
    const bool forAdvert = price <= 0;
    SetActive(adsObj, forAdvert);
    if (engine::Text* t = priceTxt.Live()) {
        t->gameObject().SetActive(!forAdvert);
        if (!forAdvert) t->SetText(std::to_string(price));
    }
}

void ToiletItemUI::RefreshNotice() { SetActive(noticeObj, UserConfig::Instance().CanBuyToilet(id)); }

void ToiletItemUI::PressedUseBtn() {
    ShopCard::PlayOneShot("GetReward");
    UserConfig& user = UserConfig::Instance();
    // The toilet is unlocked before it is selected, and both are stored before the event, so a
    // listener that reads the profile finds the new choice.
    user.UnlockToilet(id);
    user.SetToiletUsing(id);
    // This card's own listener ignores the event because the id is its own; its faces are set
    // below.
    ShopCard::EmitChangeSkin(1, id);
    SetActive(buyCoinObj, false);
    SetActive(useObj, false);
    SetActive(usedObj, true);
}

void ToiletItemUI::PressedBuyBtn() {
    SetActive(buyCoinObj, false);
    SetActive(useObj, true);
    SetActive(usedObj, false);
    if (engine::ParticleSystem* p = vfx.Live()) p->Play();
    // The use path does the unlocking, equipping and announcing, and it leaves the equipped mark
    // as the final face.
    PressedUseBtn();
}

void ToiletItemUI::OnChangeSkin() {
    auto& bus = engine::Engine::Current().Events();
    // Dog skins travel on the same event with kind 0 and must not disturb toilet cards.
    if (bus.GetDataInt(EventVariables::ChangeSkin, 0) != 1) return;
    // Only the card that wears the mark reacts. If card 2 is equipped and (1, 5) arrives, card 2
    // goes back to its use face, while a card not yet bought keeps its buy face.
    if (bus.GetDataInt(EventVariables::ChangeSkin, 1) == id || !ShopCard::IsActive(usedObj)) return;
    SetActive(usedObj, false);
    SetActive(useObj, true);
}

// `subscribed_` is left out because it tracks listeners made at run time; a preset true would keep
// Start from subscribing.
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
