#pragma once
// A character the level has to keep alive: asks for help, dances when the level is
// won, and loses the level when it dies (traps, spikes, poison, lasers).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CharacterController : public engine::Component {
public:
    static void RegisterType();
    engine::Ref<engine::SkeletonAnimation> anim;
    engine::Ref<engine::GameObject> helpObj;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void EndGame();
    void OnDie();

private:
    bool dead_ = false;
};

}  // namespace game
