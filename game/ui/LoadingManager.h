#pragma once
// The start-up scene: run settings, the profile, six seconds of title, then (online)
// the first-open values, the level map and the game scene behind a 2 s bar fill;
// offline the "Internet Connection Error" notice with a retry.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class SkeletonGraphic;
class SceneLoad;
}  // namespace engine

namespace game {

class NoticePanel;

class LoadingManager : public engine::Component {
public:
    static void RegisterType();
    static constexpr float kTitleSeconds = 6.0f;
    static constexpr float kFillSeconds = 2.0f;
    static constexpr int kGameScene = 1;

    engine::Ref<engine::Image> loadingImg;
    engine::Ref<engine::GameObject> vfx;
    engine::Ref<engine::GameObject> loadingObj;
    engine::Ref<NoticePanel> noticePanel;
    engine::Ref<engine::SkeletonGraphic> title;

    void Start() override;
    void PressedRetryBtn();

private:
    engine::Routine StartUp();
    engine::Routine LoadScene(int buildIndex);
};

}  // namespace game
