#pragma once
// A gift box that pays 50 coins when the nose opens it; one authored with isReward
// opens only after a rewarded advert watched to the end. Either way it is used after
// the first touch.
#include "engine/core/Object.h"
#include "game/gameplay/ObjectInteract.h"

namespace engine {
class GameObject;
}

namespace game {

class Gift : public ObjectInteract {
public:
    static void RegisterType();
    static constexpr int kCoins = 50;

    bool isReward = false;
    engine::Ref<engine::GameObject> rewardObj;
    engine::Ref<engine::GameObject> closeObj;
    engine::Ref<engine::GameObject> openObj;

    void Start() override;
    void Activation(bool isRight, engine::Transform* collisionTF) override;
    bool IsOpen() const { return opened_; }

private:
    void Open();
    bool opened_ = false;
};

}  // namespace game
