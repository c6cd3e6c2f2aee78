/*
 * Runs one pooled card of the decor menu, from its look to buying and equipping its item. Init
 * sets the card up for an item of the type held in UIManager, and the button handlers read that
 * same type when pressed. Buying, by coins or by advert, ends in Buy, which unlocks the item and
 * equips it. Equipping is announced on the event bus, which lets the card equipped before drop its
 * mark.
 */
#include "game/ui/DecorItemUI.h"

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/Assets.h"
#include "game/core/EventVariables.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/DecorMenu.h"
#include "game/ui/PopupMotion.h"
#include "game/ui/ShopCard.h"
#include "game/ui/Show.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
bool IsActive(const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* g = ref.Live();
    return g && g->ActiveSelf();
}
// DecorMenu sets this to -1 when it closes, which is why the handlers below return on a negative
// type.
int OpenType() { return UIManager::Instance()->currentTypeDecortItem; }
}  // namespace

void DecorItemUI::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<DecorItemUI>("DecorItemUI")
        .Base<engine::Component>()
        .Field("id", &DecorItemUI::id)
        .Field("price", &DecorItemUI::price)
        .Field("icon", &DecorItemUI::icon)
        .Field("lockObj", &DecorItemUI::lockObj)
        .Field("board", &DecorItemUI::board)
        .Field("priceTxt", &DecorItemUI::priceTxt)
        .Field("buyCoinObj", &DecorItemUI::buyCoinObj)
        .Field("adsObj", &DecorItemUI::adsObj)
        .Field("useObj", &DecorItemUI::useObj)
        .Field("usedObj", &DecorItemUI::usedObj)
        .Field("noticeObj", &DecorItemUI::noticeObj)
        .Method("PressedUseBtn", &DecorItemUI::PressedUseBtn)
        .Method("PressedBuyBtn", &DecorItemUI::PressedBuyBtn);
}

// The flag keeps a repeated Start from subscribing twice and handling each event double.
void DecorItemUI::Start() {
    if (subscribed_) return;
    subscribed_ = true;
    auto& bus = engine::Engine::Current().Events();
    bus.Subscribe(
        EventVariables::ChangeDecor, [this] { OnChangeDecor(); }, this);
    bus.Subscribe(
        EventVariables::SpendCoin, [this] { RefreshNotice(); }, this);
}

void DecorItemUI::SetBoard(bool selected) {
    engine::Image* b = board.Live();
    const DecorMenu* menu = UIManager::Instance()->decorMenu.Live();
    if (!b || !menu) return;
    b->SetSprite(selected ? menu->boardSelected : menu->boardUnselected);
}

// A reused card still carries the look of its previous item, so both the owned and the unowned
// branch set the lock, the buy, use and used objects and the board afresh.
void DecorItemUI::Init(int itemId, int itemPrice) {
    id = itemId;
    price = itemPrice;
    const int t = OpenType();
    if (engine::Image* i = icon.Live()) {
        // Folders count items from 1 while ids count from 0: item 0 of type 2 loads
        // Icons/Decor/1/2.
        i->SetSprite(LoadSprite("Icons/Decor/" + std::to_string(id + 1) + "/" + std::to_string(t)));
        i->SetNativeSize();
    }
    RefreshNotice();
    // The last argument grows by 0.1 per id, giving card 3 a value of 0.3, so the cards are
    // staggered in id order.
    PopupMotion::PopIn(&transform(), 0.25f, static_cast<float>(id) * 0.1f);
    const UserConfig& user = UserConfig::Instance();
    if (user.HasDecorItem(t, id)) {
        SetActive(lockObj, false);
        SetActive(buyCoinObj, false);
        const bool equipped = user.DecorItemUsing(t) == id;
        SetBoard(equipped);
        SetActive(useObj, !equipped);
        SetActive(usedObj, equipped);
        return;
    }
    SetActive(lockObj, true);
    SetBoard(false);
    SetActive(buyCoinObj, true);
    SetActive(useObj, false);
    SetActive(usedObj, false);
    // A price of zero or less marks an item paid for by watching an advert; PressedBuyBtn applies
    // the same test.
    const bool forAdvert = price <= 0;
    SetActive(adsObj, forAdvert);
    if (engine::Text* p = priceTxt.Live()) {
        p->gameObject().SetActive(!forAdvert);
        p->SetText(std::to_string(price));
    }
}

// Also runs on SpendCoin, as coins spent on one card can change what the others may offer.
void DecorItemUI::RefreshNotice() {
    const int t = OpenType();
    if (t < 0) return;
    SetActive(noticeObj, UserConfig::Instance().CanBuyDecorItem(t, id, t));
}

void DecorItemUI::OnChangeDecor() {
    // Only the item is compared: the cards on show are all of the open type.
    const int item = engine::Engine::Current().Events().GetDataInt(EventVariables::ChangeDecor, 1);
    // The newly equipped card returns here, since PressedUseBtn sets its look itself. The rest
    // matters for the card still marked as used, which goes back to offering the use button.
    if (item == id || !IsActive(usedObj)) return;
    SetActive(usedObj, false);
    SetActive(useObj, true);
    SetBoard(false);
}

void DecorItemUI::PressedUseBtn() {
    const int t = OpenType();
    if (t < 0) return;
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound("DecorItem", false, 0.0f, 1.0f);
    UserConfig::Instance().SetDecorItemUsing(t, id);
    auto& bus = engine::Engine::Current().Events();
    // The data goes in before the event is emitted, because OnChangeDecor reads the item id from
    // slot 1 while handling it.
    bus.SetData(EventVariables::ChangeDecor, {t, id});
    bus.Emit(EventVariables::ChangeDecor);
    SetActive(buyCoinObj, false);
    SetActive(useObj, false);
    SetActive(usedObj, true);
    SetBoard(true);
    UIManager::Instance()->PlayDecorVfx(t);
}

void DecorItemUI::PressedBuyBtn() {
    const int t = OpenType();
    if (t < 0) return;
    if (price <= 0) {
        MarlowBridge* b = MarlowBridge::Get();
        if (!b) return;
        // The reward can arrive after this card is destroyed, so the callback holds a reference it
        // checks instead of a bare pointer. The type is copied because the menu may have closed by
        // then and reset the open one.
        engine::Ref<DecorItemUI> self(this);
        b->ShowRewarded("decormenu", engine::CallbackList([self, t] {
                            DecorItemUI* card = self.Live();
                            if (!card) return;
                            if (MarlowBridge* br = MarlowBridge::Get())
                                br->LogEvent("reward_decor_" + std::to_string(t) + "_" + std::to_string(card->id));
                            card->Buy(t);
                        }),
                        engine::CallbackList{});
        return;
    }
    // A refused payment ends the purchase before any event, log entry or unlock.
    if (!ShopCard::PayCoins(price)) return;
    engine::Engine::Current().Events().Emit(EventVariables::SpendCoin);
    if (MarlowBridge* b = MarlowBridge::Get()) b->LogEvent("buy_decor_" + std::to_string(t) + "_" + std::to_string(id));
    Buy(t);
}

// Shows the item as owned but not equipped first, then lets PressedUseBtn switch it to equipped.
// If the menu has closed meanwhile, that call returns early and the owned look stays.
void DecorItemUI::Buy(int type) {
    UserConfig::Instance().UnlockDecor(type, id);
    SetActive(lockObj, false);
    SetActive(buyCoinObj, false);
    SetActive(useObj, true);
    SetActive(usedObj, false);
    PressedUseBtn();
}

}  // namespace game
