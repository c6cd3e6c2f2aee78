/*
 * Runs the screen shown after a won level. Show first raises the win and level counters in the
 * profile, then starts the background fade, whose end pays the coins, and the pop-ins of the
 * content and buttons. CheckSkinReward keeps or picks a reward skin and hands over to
 * ShowProgress, which works from the win count already raised. When the bar is full, its
 * completion resets that count and opens the offer. Tween callbacks hold a Ref instead of a bare
 * pointer, because the menu may be destroyed before they run.
 */
#include "game/ui/WinMenu.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/motion/Tween.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/LevelEndScreen.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/SkinDresser.h"
#include "game/ui/UIManager.h"

namespace game {

void WinMenu::Start() {
    UIMenu::Start();
    SkinDresser::Dress(dogAnim.Get(), UserConfig::Instance().SkinUsing());
    SkinDresser::Dress(mouthAnim.Get(), UserConfig::Instance().SkinUsing());
    // Dressing above repeats harmlessly, but a second subscription would make ChangeSkin run twice
    // per event.
    if (subscribed_) return;
    subscribed_ = true;
    engine::Engine::Current().Events().Subscribe(
        EventVariables::ChangeSkin, [this] { ChangeSkin(); }, this);
}

// The event's first value must be 0 for this menu to react; the second is the id of the skin to
// put on both animations.
void WinMenu::ChangeSkin() {
    auto& bus = engine::Engine::Current().Events();
    if (bus.GetDataInt(EventVariables::ChangeSkin, 0) != 0) return;
    const int id = bus.GetDataInt(EventVariables::ChangeSkin, 1);
    SkinDresser::Dress(dogAnim.Get(), id);
    SkinDresser::Dress(mouthAnim.Get(), id);
}

void WinMenu::Show() {
    UIMenu::Show();
    LevelHost::Instance()->HideLevel();
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound("Win", false, 0.0f, 1.0f);
    UserConfig& user = UserConfig::Instance();
    // Raised before CheckSkinReward runs, since ShowProgress takes the new count as the end of the
    // bar and the count minus one as its start.
    user.SetWinLevel(user.WinLevel() + 1);
    user.SetCurLevel(user.CurLevel() + 1);
    if (engine::Text* t = coinTxt.Get()) t->SetText("+" + std::to_string(coinBonus));
    if (engine::Image* b = bg.Get()) {
        // A fade left from an earlier showing would otherwise run against this one on the same
        // image.
        engine::Tween::KillTweensOf(*b);
        b->color = engine::Color{1.0f, 0.97f, 0.9f, 0.0f};
        engine::Ref<WinMenu> self(this);
        engine::Tween::Fade(*b, 1.0f, 0.25f).SetEase(engine::Ease::Linear).OnComplete([self] {
            WinMenu* m = self.Live();
            if (!m) return;
            UIManager::Instance()->SetBG(-1);
            if (MarlowBridge* br = MarlowBridge::Get()) br->ShowMRECs();
            if (EconomyMenu* e = EconomyMenu::Instance()) {
                engine::Transform* from = m->coinTxt.Get() ? &m->coinTxt.Get()->transform() : nullptr;
                e->AddGold(m->coinBonus, from, engine::CallbackList{});
            } else {
                // Without an economy menu to take the payment, the bonus goes straight into the
                // profile's balance.
                UserConfig::Instance().SetCoin(UserConfig::Instance().Coin() + m->coinBonus);
            }
        });
    }
    // CheckSkinReward switches this on again when there is a reward to show.
    if (engine::GameObject* r = rewardObj.Get()) r->SetActive(false);
    // Entry animation.
    if (engine::GameObject* c = confettiVFX.Get()) c->SetActive(false);
    LevelEndScreen::ZeroScale(retryBtn.Get());
    LevelEndScreen::ZeroScale(content.Get());
    LevelEndScreen::ZeroScale(backBtn.Get());
    LevelEndScreen::ZeroScale(nextBtn.Get());
    LevelEndScreen::ZeroScale(decorBtn.Get());
    // CurLevel already points to the next level, so the level just won is one less.
    if (engine::Text* t = levelTxt.Get()) t->SetText("Level " + std::to_string(user.CurLevel() - 1));
    // Switched off earlier and on here, so an object still active from the last showing is
    // activated afresh.
    if (engine::GameObject* c = confettiVFX.Get()) c->SetActive(true);
    LevelEndScreen::PopIn(content.Get(), 0.5f, 0.0f);
    CheckSkinReward();
    // Drops a check still pending from an earlier showing, so only one is waiting.
    CancelInvoke("CheckShowTutorialDecor");
    Invoke("CheckShowTutorialDecor", 0.5f);
    LevelEndScreen::PopIn(nextBtn.Get(), 0.25f, 0.5f);
    LevelEndScreen::PopIn(retryBtn.Get(), 0.25f, 0.5f);
    LevelEndScreen::PopIn(backBtn.Get(), 0.25f, 0.5f);
    // At a best level of 6 the button keeps the zero scale set above and stays unseen; from 7 on
    // it pops in.
    if (user.BestLevel() > 6) LevelEndScreen::PopIn(decorBtn.Get(), 0.25f, 0.5f);
}

// A skin picked on an earlier win and still not owned is kept, so the bar fills towards the same
// skin from win to win. Otherwise a new one is picked at random from the skins not owned, provided
// the profile allows the offer.
void WinMenu::CheckSkinReward() {
    UserConfig& user = UserConfig::Instance();
    const int reward = user.SkinReward();
    if (reward != -1 && !user.HasSkin(reward)) {
        if (engine::GameObject* r = rewardObj.Get()) r->SetActive(true);
        SkinDresser::Dress(dogRewardAnim.Get(), reward);
        SkinDresser::Dress(mouthRewardAnim.Get(), reward);
        ShowProgress();
        return;
    }
    if (!user.CanShowTrySkin()) {
        if (engine::GameObject* r = rewardObj.Get()) r->SetActive(false);
        return;
    }
    if (engine::GameObject* r = rewardObj.Get()) r->SetActive(true);
    std::vector<int> unowned;
    LevelHost* gm = LevelHost::Instance();
    // Skin ids are positions in the dog row; with no catalogue data the count is 0 and nothing is
    // picked.
    const size_t count = gm->data ? gm->data->Row(ShopSkinCatalogue::kDogRow).size() : 0;
    for (size_t id = 0; id < count; ++id) {
        if (!user.HasSkin(static_cast<int>(id))) unowned.push_back(static_cast<int>(id));
    }
    if (unowned.empty()) return;
    const int pick = engine::Engine::Current().Rng().Range(0, static_cast<int>(unowned.size()));
    // Stored before dressing, which reads it back, and found again by the next win's check.
    user.SetSkinReward(unowned[static_cast<size_t>(pick)]);
    SkinDresser::Dress(dogRewardAnim.Get(), user.SkinReward());
    SkinDresser::Dress(mouthRewardAnim.Get(), user.SkinReward());
    ShowProgress();
}

// Moves the bar and the percentage text together over one second. For a third win the text runs
// from 40 to 60 and the bar from 200 to 300 units wide.
void WinMenu::ShowProgress() {
    const int w = UserConfig::Instance().WinLevel();
    // Ends a percentage run still going, which would write to the same text as the new one.
    StopAllCoroutines();
    // The 20 is 100 divided by kWinsPerReward, so the two have to change together.
    StartCoroutine(PercentRun(20 * (w - 1), 20 * w, 1.0f));
    engine::RectTransform* bar = progressRect.Get();
    engine::Ref<WinMenu> self(this);
    auto done = [self, w] {
        if (WinMenu* m = self.Live()) {
            // What the screen settled on, for tests and replays reading the log.
            const engine::Text* pct = m->progressTxt.Get();
            const engine::Text* coins = m->coinTxt.Get();
            const engine::RectTransform* fill = m->progressRect.Get();
            engine::Engine::Current().Log().Write(
                "menu", "WinMenu",
                nlohmann::json{
                    {"progress", pct ? pct->GetText() : ""},
                    {"coins", coins ? coins->GetText() : ""},
                    {"barWidth", fill ? fill->SizeDelta().x : static_cast<float>(w) / kWinsPerReward * kFullBar}});
        }
        UserConfig& user = UserConfig::Instance();
        // The fifth win empties the count, so the next win starts the bar from zero again.
        if (user.WinLevel() >= kWinsPerReward) {
            user.SetWinLevel(0);
            UIManager::Instance()->ShowTrySkinMenu();
        }
    };
    // Without a bar the ending runs at once, so the reset and the offer do not depend on the
    // tween.
    if (!bar) {
        done();
        return;
    }
    engine::Tween::KillTweensOf(*bar);
    const float height = bar->SizeDelta().y;
    // The cast comes before the division; in integers, 2 / 5 would give an empty bar.
    bar->SetSizeDelta({static_cast<float>(w - 1) / kWinsPerReward * kFullBar, height});
    engine::Tween::SizeDelta(*bar, {static_cast<float>(w) / kWinsPerReward * kFullBar, height}, 1.0f)
        .SetEase(engine::Ease::Linear)
        .OnComplete(done);
}

// Returns eleven values: the start and ten steps. From 40 to 60 the step is 2, giving 42, 44 and
// so on up to 58, then 60. The last is set to the target outright, which absorbs the remainder of
// the integer division: 0 to 25 steps by 2 up to 18, then jumps to 25.
std::vector<int> WinMenu::PercentSteps(int current, int next) {
    const int step = (next - current) / 10;
    std::vector<int> shown{current};
    int value = current;
    for (int i = 0; i < 10; ++i) {
        value = (i == 9) ? next : value + step;
        shown.push_back(value);
    }
    return shown;
}

engine::Routine WinMenu::PercentRun(int current, int next, float duration) {
    const std::vector<int> steps = PercentSteps(current, next);
    if (engine::Text* t = progressTxt.Get()) t->SetText(std::to_string(steps[0]) + "%");
    for (size_t i = 1; i < steps.size(); ++i) {
        if (engine::Text* t = progressTxt.Get()) t->SetText(std::to_string(steps[i]) + "%");
        // A tenth of the duration for each of the ten steps keeps the text in time with the bar.
        co_await engine::WaitSeconds(duration / 10.0f);
    }
}

void WinMenu::CheckShowTutorialDecor() {
    UserConfig& user = UserConfig::Instance();
    // A fifth win is left out because its bar ends in the try-skin offer. This check runs half a
    // second after Show, before the bar's end resets the count.
    if (user.WinLevel() <= 4 && user.CanBuyDecorItemNoAds() &&
        engine::Preferences::GetInt("FirstShowTutDecor", 0) == 0 && user.BestLevel() >= 6) {
        UIManager::Instance()->ShowTutorialDecorMenu();
    }
}

void WinMenu::PressedNextBtn() {
    UserConfig& user = UserConfig::Instance();
    // Show has already raised CurLevel, so this tests the level about to be played; past the last
    // one the notice opens and this menu stays.
    if (user.CurLevel() > LevelHost::MAX_LEVEL) {
        UIManager::Instance()->ShowNoticeMenu(NoticePanel::kNoMoreLevels, false);
        return;
    }
    LevelEndScreen::LeaveToLevel(gameObject());
}

void WinMenu::PressedRetryBtn() {
    // The win already moved on to the next level; retry plays the one just won.
    LevelEndScreen::LeaveToLevel(gameObject(), [] {
        // Only the level step is taken back; the win count and the coins of this win remain.
        UserConfig& user = UserConfig::Instance();
        user.SetCurLevel(user.CurLevel() - 1);
    });
}

void WinMenu::PressedDecorBtn() { LevelEndScreen::LeaveToDecor(gameObject()); }

void WinMenu::PressedBackBtn() { LevelEndScreen::LeaveToMainMenu(gameObject()); }

void WinMenu::PressedSkinBtn() { UIManager::Instance()->ShowShopSkinMenu(); }

// Back acts as the back button, and true keeps the request from the menu below.
bool WinMenu::OnBack() {
    PressedBackBtn();
    return true;
}

void WinMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<WinMenu>("WinMenu")
        .Base<UIMenu>()
        .Field("bg", &WinMenu::bg)
        .Field("levelTxt", &WinMenu::levelTxt)
        .Field("rewardObj", &WinMenu::rewardObj)
        .Field("dogAnim", &WinMenu::dogAnim)
        .Field("mouthAnim", &WinMenu::mouthAnim)
        .Field("dogRewardAnim", &WinMenu::dogRewardAnim)
        .Field("mouthRewardAnim", &WinMenu::mouthRewardAnim)
        .Field("progressRect", &WinMenu::progressRect)
        .Field("progressTxt", &WinMenu::progressTxt)
        .Field("coinTxt", &WinMenu::coinTxt)
        .Field("nextBtn", &WinMenu::nextBtn)
        .Field("retryBtn", &WinMenu::retryBtn)
        .Field("backBtn", &WinMenu::backBtn)
        .Field("content", &WinMenu::content)
        .Field("decorBtn", &WinMenu::decorBtn)
        .Field("confettiVFX", &WinMenu::confettiVFX)
        .Field("coinBonus", &WinMenu::coinBonus)
        .Method("ChangeSkin", &WinMenu::ChangeSkin)
        .Method("CheckShowTutorialDecor", &WinMenu::CheckShowTutorialDecor)
        .Method("PressedNextBtn", &WinMenu::PressedNextBtn)
        .Method("PressedRetryBtn", &WinMenu::PressedRetryBtn)
        .Method("PressedDecorBtn", &WinMenu::PressedDecorBtn)
        .Method("PressedBackBtn", &WinMenu::PressedBackBtn)
        .Method("PressedSkinBtn", &WinMenu::PressedSkinBtn);
}

}  // namespace game
