/*
 * Holds the steps that the shop cards share, as static functions without state of their own. Coins
 * and ownership live in UserConfig, the catalogue belongs to the level host, and cards learn of
 * changes through the event bus. A card subscribes once through Listen, and EmitChangeSkin then
 * tells the cards which item has just been equipped.
 */
#include "game/ui/ShopCard.h"

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/Show.h"
#include "game/ui/UIManager.h"

namespace game {

const ShopSkinCatalogue* ShopCard::Catalogue() {
    LevelHost* gm = LevelHost::Instance();
    // The pointer is borrowed from the host, so callers check it for null and do not delete it.
    return gm ? gm->data.get() : nullptr;
}

void ShopCard::ShowOwnership(bool owned, bool equipped, const engine::Ref<engine::GameObject>& buy,
                             const engine::Ref<engine::GameObject>& use, const engine::Ref<engine::GameObject>& used) {
    // The three conditions exclude each other, so one face at most is on; `equipped` has no effect
    // while the item is not owned.
    SetActive(buy, !owned);
    SetActive(use, owned && !equipped);
    SetActive(used, owned && equipped);
}

void ShopCard::Listen(engine::Component& card, bool& subscribed, std::function<void()> onChangeSkin,
                      std::function<void()> onSpendCoin) {
    if (subscribed) return;
    // The flag belongs to the card, so it outlives this call and a repeated Start adds no second
    // pair of listeners.
    subscribed = true;
    auto& bus = engine::Engine::Current().Events();
    bus.Subscribe(EventVariables::ChangeSkin, std::move(onChangeSkin), &card);
    bus.Subscribe(EventVariables::SpendCoin, std::move(onSpendCoin), &card);
}

bool ShopCard::IsActive(const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* g = ref.Live();
    // This reads the object's own switch, so a face counts as active even when a parent is
    // switched off.
    return g && g->ActiveSelf();
}

void ShopCard::EmitChangeSkin(int kind, int id) {
    auto& bus = engine::Engine::Current().Events();
    // The pair is stored before the event goes out because listeners read it back from the bus:
    // index 0 is the kind, index 1 the id.
    bus.SetData(EventVariables::ChangeSkin, {kind, id});
    bus.Emit(EventVariables::ChangeSkin);
}

void ShopCard::PlayOneShot(const char* sound) {
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound(sound, false, 0.0f, 1.0f);
}

bool ShopCard::PayCoins(int price) {
    UserConfig& user = UserConfig::Instance();
    // A balance equal to the price is enough: 100 coins buy an item at 100 and leave 0. A refusal
    // leaves the balance untouched.
    if (user.Coin() < price) {
        if (UIManager* ui = UIManager::Existing()) ui->ShowNoticeMenu(NoticePanel::kNotEnoughCoin, false);
        return false;
    }
    // The counter lowers the stored balance before it returns; it only counts the text down later.
    if (EconomyMenu* e = EconomyMenu::Instance()) {
        e->AddGold(-price, nullptr, engine::CallbackList{});
    } else {
        user.SetCoin(user.Coin() - price);
    }
    return true;
}

void ShopCard::LoadPicture(engine::Image* image, const std::string& path) {
    if (!image) return;
    image->SetSprite(LevelHost::Instance()->LoadSprite(path));
    // The native size comes from the sprite, so this has to follow SetSprite.
    image->SetNativeSize();
}

}  // namespace game
