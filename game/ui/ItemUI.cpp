/*
 * Keeps one shop card in step with UserConfig, which holds the owned and the equipped skin. Init
 * binds the card to a skin once and redraws its state on every call. Coins and rewarded adverts
 * are two ways into Buy, which unlocks the skin and goes on to PressedUseBtn. That emits
 * ChangeSkin, and through it the card that was equipped before learns to step back, so cards never
 * refer to each other.
 */
#include "game/ui/ItemUI.h"

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/EventVariables.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/PopupMotion.h"
#include "game/ui/ShopCard.h"
#include "game/ui/Show.h"
#include "game/ui/SkinDresser.h"

namespace game {

void ItemUI::Start() {
    // Pooled cards keep their listeners across reuse.
    ShopCard::Listen(
        *this, subscribed_, [this] { OnChangeSkin(); }, [this] { RefreshNotice(); });
}

void ItemUI::Init(int newId, int newPrice) {
    // isFirst starts false here and turns true once the card is bound. Later calls ignore newId
    // and newPrice: a card first given skin 3 stays skin 3 and is not dressed again.
    if (!isFirst) {
        id = newId;
        price = newPrice;
        isFirst = true;
        SkinDresser::Dress(dogAnim.Live(), id);
        SkinDresser::Dress(mouthAnim.Live(), id);
    }
    RefreshNotice();
    PopupMotion::PopIn(&transform(), 0.25f, static_cast<float>(id) * 0.1f);
    const UserConfig& user = UserConfig::Instance();
    const bool owned = user.HasSkin(id);
    ShopCard::ShowOwnership(owned, id == user.SkinUsing(), buyObj, useObj, usedObj);
    // An owned skin needs no price, so the advert and coin marks are left as they were.
    if (owned) return;
    // A price of 0 or less means the skin is paid for with an advert: 0 shows adsObj, while 500
    // shows coinObj and the text "500".
    const bool forAdvert = price <= 0;
    SetActive(adsObj, forAdvert);
    SetActive(coinObj, !forAdvert);
    if (!forAdvert)
        if (engine::Text* t = priceTxt.Live()) t->SetText(std::to_string(price));
}

// Lit while the skin is for sale and affordable; an owned skin has nothing to buy.
void ItemUI::RefreshNotice() { SetActive(noticeCoinObj, UserConfig::Instance().CanBuySkin(id)); }

void ItemUI::PressedUseBtn() {
    // Saved before the event goes out, so a listener that asks UserConfig finds the new skin. This
    // card switches its own objects below, because OnChangeSkin passes over the card whose id was
    // chosen.
    UserConfig::Instance().SetSkinUsing(id);
    ShopCard::EmitChangeSkin(0, id);
    SetActive(buyObj, false);
    SetActive(useObj, false);
    SetActive(usedObj, true);
    if (engine::ParticleSystem* p = vfx.Live()) p->Play();
}

void ItemUI::PressedBuyBtn() {
    UserConfig& user = UserConfig::Instance();
    if (user.HasSkin(id)) return;  // a stale press on a card that changed under it
    if (price <= 0) {
        MarlowBridge* b = MarlowBridge::Get();
        if (!b) return;
        // The advert outlasts this call, so its callback reaches the card through a Ref.
        engine::Ref<ItemUI> self(this);
        b->ShowRewarded("buy_item", engine::CallbackList([self] {
                            ItemUI* card = self.Live();
                            if (!card) return;
                            card->Buy();
                            if (MarlowBridge* br = MarlowBridge::Get())
                                br->LogEvent("reward_skin_" + std::to_string(card->id));
                        }),
                        engine::CallbackList{});
        return;
    }
    // A failed payment stops here, before anything is unlocked.
    if (!ShopCard::PayCoins(price)) return;
    Buy();
    // Sent after Buy, so listeners already find the skin owned. The advert path spends no coins
    // and does not send it.
    engine::Engine::Current().Events().Emit(EventVariables::SpendCoin);
}

void ItemUI::Buy() {
    // The unlock comes first, so the skin is owned by the time it is equipped.
    UserConfig::Instance().UnlockSkin(id);
    ShopCard::PlayOneShot("GetReward");
    PressedUseBtn();
}

void ItemUI::OnChangeSkin() {
    auto& bus = engine::Engine::Current().Events();
    // Slot 0 must be 0 for the change to concern these cards; slot 1 holds the chosen skin.
    if (bus.GetDataInt(EventVariables::ChangeSkin, 0) != 0) return;
    // Only the card showing usedObj reacts. If skin 2 was equipped and 5 is chosen, card 2 goes
    // back to its use button, while cards not yet bought keep their buy button.
    if (bus.GetDataInt(EventVariables::ChangeSkin, 1) == id || !ShopCard::IsActive(usedObj)) return;
    SetActive(usedObj, false);
    SetActive(useObj, true);
}

void ItemUI::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ItemUI>("ItemUI")
        .Base<engine::Component>()
        .Field("id", &ItemUI::id)
        .Field("price", &ItemUI::price)
        .Field("buyObj", &ItemUI::buyObj)
        .Field("useObj", &ItemUI::useObj)
        .Field("usedObj", &ItemUI::usedObj)
        .Field("adsObj", &ItemUI::adsObj)
        .Field("coinObj", &ItemUI::coinObj)
        .Field("noticeCoinObj", &ItemUI::noticeCoinObj)
        .Field("vfx", &ItemUI::vfx)
        .Field("dogAnim", &ItemUI::dogAnim)
        .Field("mouthAnim", &ItemUI::mouthAnim)
        .Field("priceTxt", &ItemUI::priceTxt)
        .Field("isFirst", &ItemUI::isFirst)
        .Method("PressedUseBtn", &ItemUI::PressedUseBtn)
        .Method("PressedBuyBtn", &ItemUI::PressedBuyBtn);
}

}  // namespace game
