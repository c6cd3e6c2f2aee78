#pragma once
// A moving saw: every duration + 4 seconds it shows its warning sign for a second,
// then spins and runs along its track (out to targetPos, next time back to the
// start) over duration - 1 seconds, and rests. The nose touching it loses the level.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/gameplay/ObjectInteract.h"

namespace engine {
class AudioSource;
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class Saw : public ObjectInteract {
public:
    static void RegisterType();
    float targetPos = 0;
    bool isAxisX = true;
    float duration = 5;
    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::Transform> graphic;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::AudioSource> audioSource;
    float startPos = 0;

    void Start() override;
    void Activation(bool isRight, engine::Transform* collisionTF) override;
    void Notice();
    void Move();

private:
    void Arrived();
    engine::Vec3 noticeScale_{1, 1, 1};
};

}  // namespace game
