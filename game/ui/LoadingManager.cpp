/*
 * Runs the start-up screen as a chain of coroutines. Start applies the engine settings, readies
 * the profile and begins StartUp, which ends either at the connection notice or by starting
 * LoadScene. Once StartUp has stopped at the notice, it goes on only when PressedRetryBtn begins a
 * new run from the top. The scene references may be empty, so each is tested before use and the
 * flow carries on without the missing piece.
 */
#include "game/ui/LoadingManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/motion/Tween.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/NoticePanel.h"

namespace game {

void LoadingManager::Start() {
    engine::Debug::SetEnabled(false);
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetSleepDisabled(true);
    if (engine::GameObject* l = loadingObj.Get()) l->SetActive(false);
    if (engine::GameObject* v = vfx.Get()) v->SetActive(true);
    if (engine::SkeletonGraphic* t = title.Get()) {
        // Track 0 plays "start" once, and the looping "idle" is queued behind it.
        t->AnimationState().SetAnimation(0, "start", false);
        t->AnimationState().AddAnimation(0, "idle", true, 0);
    }
    // Comes before StartUp, which reads the profile after its wait.
    UserConfig::Instance().Init();
    StartCoroutine(StartUp());
}

// Undoes what the offline branch of StartUp did, then runs the whole routine again, the title wait
// included.
void LoadingManager::PressedRetryBtn() {
    if (NoticePanel* n = noticePanel.Get()) n->Hide();
    if (engine::GameObject* v = vfx.Get()) v->SetActive(true);
    StartCoroutine(StartUp());
}

engine::Routine LoadingManager::StartUp() {
    co_await engine::WaitSeconds(kTitleSeconds);
    UserConfig& user = UserConfig::Instance();
    if (user.HasTurnOffInternet()) {
        if (NoticePanel* n = noticePanel.Get()) {
            // Set before Show, because Show copies content into the label.
            n->content = NoticePanel::kNoInternet;
            if (engine::GameObject* v = vfx.Get()) v->SetActive(false);
            n->Show();
        }
        co_return;
    }
    if (engine::GameObject* l = loadingObj.Get()) l->SetActive(true);
    if (engine::GameObject* v = vfx.Get()) v->SetActive(false);
    // A missing key reads as 0, so this block runs on the first online start. The offline return
    // above comes earlier, so a first launch without a connection does not use it up.
    if (engine::Preferences::GetInt("IsFirstOpen", 0) == 0) {
        if (MarlowBridge* b = MarlowBridge::Get()) {
            b->SetPropertyLevel("1");
            b->SetPropertyAppVersion();
        }
        engine::Preferences::SetInt("IsFirstOpen", 1);
        user.SetSkinReward(RemoteConfig::Instance()->StartSkinReward());
    }
    RemoteConfig::Instance()->LoadLevelData();
    StartCoroutine(LoadScene(kGameScene));
}

engine::Routine LoadingManager::LoadScene(int buildIndex) {
    std::shared_ptr<engine::SceneLoad> load = engine::Engine::Current().Scenes().LoadSceneAsync(buildIndex);
    if (!load) co_return;
    // Holds the loaded scene back until release runs, so the bar can finish filling.
    load->SetAllowSceneActivation(false);
    bool filling = false;
    while (!load->IsDone()) {
        if (!filling && load->Progress() == 0.9f) {
            filling = true;
            // The tween's callback holds the load weakly, while the loop below keeps it alive
            // through its own shared pointer until IsDone.
            std::weak_ptr<engine::SceneLoad> weak = load;
            auto release = [weak, img = loadingImg] {
                if (engine::Image* i = img.Get()) i->SetFillAmount(1.0f);
                if (auto l = weak.lock()) l->SetAllowSceneActivation(true);
            };
            if (engine::Image* img = loadingImg.Get()) {
                engine::Tween::Fill(*img, 1.0f, kFillSeconds).SetEase(engine::Ease::Linear).OnComplete(release);
            } else {
                // With no bar to animate, the scene is let through at once.
                release();
            }
        }
        co_await engine::NextFrame();
    }
}

void LoadingManager::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<LoadingManager>("LoadingManager")
        .Base<engine::Component>()
        .Field("loadingImg", &LoadingManager::loadingImg)
        .Field("vfx", &LoadingManager::vfx)
        .Field("loadingObj", &LoadingManager::loadingObj)
        .Field("noticePanel", &LoadingManager::noticePanel)
        .Field("title", &LoadingManager::title)
        .Method("PressedRetryBtn", &LoadingManager::PressedRetryBtn);
}

}  // namespace game
