#pragma once
// The sky clouds of the game scene: each drifts at its own speed and wraps around
// past the edges of the visible world. Levels with background 0 or 3 show them.
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CloudContainer : public Singleton<CloudContainer> {
public:
    static void RegisterType();
    std::vector<engine::Ref<engine::Transform>> clouds;
    engine::Ref<engine::GameObject> cloudParent;
    std::vector<float> speeds;
    float maxX = 0;
    float minX = 0;
    bool isShow = true;

    void Start() override;
    void Update() override;

    void Show();
    void Hide();
};

}  // namespace game
