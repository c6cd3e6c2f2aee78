/*
 * Shows the coin balance and plays the effects when it changes. AddGold either sends coin pictures
 * flying to the counter or goes straight to the count. Both routes end in EffectCoinMoneyPanel,
 * which stores the new balance in the profile and then steps the text towards it; an inactive menu
 * changes the profile alone. With flying coins the balance is stored when the first coin lands,
 * not when AddGold returns.
 */
#include "game/ui/EconomyMenu.h"

#include <cstdlib>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/profile/UserConfig.h"

namespace game {

engine::Ref<EconomyMenu> EconomyMenu::instance;

// The first live menu keeps the role; a second one does not replace it.
void EconomyMenu::Awake() {
    if (!instance.Live()) instance = this;
}

// The check keeps a duplicate's destruction from clearing the reference to the menu in charge.
void EconomyMenu::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void EconomyMenu::Start() { SetCoinTxt(UserConfig::Instance().Coin()); }

void EconomyMenu::Show() {
    if (engine::GameObject* c = content.Get()) c->SetActive(true);
}

void EconomyMenu::Hide() {
    if (engine::GameObject* c = content.Get()) c->SetActive(false);
}

void EconomyMenu::SetCoinTxt(int coin) {
    if (engine::Text* t = coinText.Get()) t->SetText(std::to_string(coin));
}

// The position is in the game world, so it is taken through the main camera to the screen and then
// into UI space. Without a camera it is used unchanged.
void EconomyMenu::AddGold(int coinAdd, engine::Vec3 posWorld) {
    engine::Vec3 start = posWorld;
    if (engine::Camera* cam = engine::Camera::Main())
        start = engine::Canvas::ScreenToUIWorld(cam->WorldToScreenPoint(posWorld));
    FlyCoins(coinAdd, start, {50, 50}, nullptr);
}

void EconomyMenu::AddGold(int coinAdd, engine::Transform* rectUI, engine::CallbackList callback) {
    if (rectUI) {
        FlyCoins(coinAdd, rectUI->Position(), {100.75f, 110.0f}, &callback);
        return;
    }
    // The counting effect runs as a coroutine on this object, so while the object is inactive the
    // coins are added to the profile directly, with no effect.
    if (gameObject().ActiveInHierarchy()) {
        StartCoroutine(EffectCoinMoneyPanel(coinAdd));
    } else {
        UserConfig& user = UserConfig::Instance();
        user.SetCoin(user.Coin() + coinAdd);
    }
}

// Spawns kCoins pictures around the start, pops them up one after another and moves them to the
// coin icon. The number of pictures does not depend on coinAdd: the whole sum is credited once.
void EconomyMenu::FlyCoins(int coinAdd, engine::Vec3 start, engine::Vec2 spread, engine::CallbackList* callback) {
    engine::Engine& e = engine::Engine::Current();
    if (!coinUITemplate) {
        // No coin picture: the change is still counted.
        StartCoroutine(EffectCoinMoneyPanel(coinAdd));
        if (callback) callback->Invoke();
        return;
    }
    const float z = transform().Position().z;
    engine::Ref<EconomyMenu> self(this);
    // The tweens finish after this call has returned, when the caller's callback parameter no
    // longer exists, so they share a copy of it.
    auto shared = std::make_shared<engine::CallbackList>(callback ? *callback : engine::CallbackList{});
    for (int i = 0; i < kCoins; ++i) {
        const float x = e.Rng().Range(start.x - spread.x, start.x + spread.x);
        const float y = e.Rng().Range(start.y - spread.y, start.y + spread.y);
        engine::GameObject* coin = e.Pool().Spawn(*coinUITemplate, &transform());
        if (!coin) continue;
        coin->SetName(std::to_string(i + 1));
        coin->transform().SetPosition({x, y, z});
        coin->transform().SetLocalScale({0, 0, 0});
        engine::Ref<engine::GameObject> coinRef(coin);
        const bool first = i == 0;
        const bool last = i == kCoins - 1;
        const bool hasCallback = callback != nullptr;
        // Each coin starts 0.05 s after the one before. Coin 0 lands after 0.2 + 0.15 + 0.25 = 0.6
        // s, and coin 4, starting at 0.2 s, lands at 0.8 s.
        engine::Tween::Scale(coin->transform(), 1.0f, 0.2f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.05f * static_cast<float>(i))
            .OnComplete([self, coinRef, first, last, hasCallback, shared, coinAdd] {
                EconomyMenu* menu = self.Live();
                engine::GameObject* c = coinRef.Live();
                if (!menu || !c) return;
                // Read once the coin has popped up, so the flight aims at where the icon is then.
                engine::Vec3 target =
                    menu->coinImg.Get() ? menu->coinImg.Get()->Position() : menu->transform().Position();
                engine::Tween::Move(c->transform(), target, 0.25f)
                    .SetEase(engine::Ease::Linear)
                    .SetDelay(0.15f)
                    .OnComplete([self, coinRef, first, last, hasCallback, shared, coinAdd] {
                        if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound("Coin");
                        if (engine::GameObject* c2 = coinRef.Live()) engine::Engine::Current().Pool().Recycle(c2);
                        EconomyMenu* m = self.Live();
                        // Only the first coin starts the count; starting it for each would credit
                        // the sum many times over.
                        if (first && m) m->StartCoroutine(m->EffectCoinMoneyPanel(coinAdd));
                        if (last && hasCallback) shared->Invoke();
                    });
            });
    }
}

// Lists the values the counter shows on its way to the new balance. Changes above 9 either way
// take ten steps, the last one absorbing the rounding: 100 plus 75 goes up by 7 nine times to 163,
// then by 12 to 175. Smaller changes go one by one, so 10 minus 3 shows 9, 8, 7. Zero gives an
// empty list.
std::vector<int> EconomyMenu::CountSteps(int before, int coinAdd) {
    std::vector<int> shown;
    int value = before;
    if (std::abs(coinAdd) > 9) {
        for (int k = 0; k < 10; ++k) {
            value += (k < 9) ? coinAdd / 10 : coinAdd - 9 * (coinAdd / 10);
            shown.push_back(value);
        }
    } else {
        const int step = coinAdd > 0 ? 1 : -1;
        for (int k = 0; k < std::abs(coinAdd); ++k) {
            value += step;
            shown.push_back(value);
        }
    }
    return shown;
}

engine::Routine EconomyMenu::EffectCoinMoneyPanel(int coinAdd) {
    if (coinAdd >= 1) {
        if (engine::ParticleSystem* p = coin_vfx.Get()) p->Play();
    }
    UserConfig& user = UserConfig::Instance();
    const int before = user.Coin();
    // The full change is stored before the first wait, so an interrupted count leaves the text
    // behind but not the balance.
    user.SetCoin(before + coinAdd);
    for (int value : CountSteps(before, coinAdd)) {
        co_await engine::WaitSeconds(kStepWait);
        SetCoinTxt(value);
    }
}

void EconomyMenu::RegisterType() {
    using engine::TypeRegistry;
    // The AddGold overloads are not registered; they are called from code, as DailyBonusMenu does.
    TypeRegistry::Register<EconomyMenu>("EconomyMenu")
        .Base<engine::Component>()
        .Field("coinText", &EconomyMenu::coinText)
        .Field("coinImg", &EconomyMenu::coinImg)
        .Field("content", &EconomyMenu::content)
        .Field("coinUITemplate", &EconomyMenu::coinUITemplate)
        .Field("coin_vfx", &EconomyMenu::coin_vfx)
        .Method("Show", &EconomyMenu::Show)
        .Method("Hide", &EconomyMenu::Hide)
        .Method("SetCoinTxt", &EconomyMenu::SetCoinTxt);
}

}  // namespace game
