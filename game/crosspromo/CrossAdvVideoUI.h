#pragma once
// A campaign video on a screen (its player draws into the object's RawImage).
// Invisible until filled; each video's end asks for the next campaign's.
#include "game/crosspromo/CrossAdvPresenter.h"

namespace engine {
class Button;
class CanvasGroup;
class VideoPlayer;
}  // namespace engine

namespace game {

class CrossAdvVideoUI : public CrossAdvPresenter {
public:
    static void RegisterType();
    engine::Button* btn_AdClick() const;
    engine::VideoPlayer* player() const;
    engine::CanvasGroup* can_show() const;

    void Awake() override;
    void RequestShow() override;

protected:
    void OnShown() override;
    void OnFailed() override;
};

}  // namespace game
