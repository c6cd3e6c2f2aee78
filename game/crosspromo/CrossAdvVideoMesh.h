#pragma once
// A campaign video in the world (its player draws into the object's sprite
// renderer). No clicks.
#include "game/crosspromo/CrossAdvPresenter.h"

namespace engine {
class VideoPlayer;
}

namespace game {

class CrossAdvVideoMesh : public CrossAdvPresenter {
public:
    static void RegisterType();
    engine::VideoPlayer* player() const;

    void Awake() override;
    void RequestShow() override;
};

}  // namespace game
