#pragma once
// An enemy: roars every 5 seconds, ends the level when the nose of a dog without a
// helmet touches it, and dies to a helmeted nose, poison, traps, spikes, bombs and
// lasers. It dies once: a second blow in the same frame counts no second kill.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class EnemyControler : public engine::Component {
public:
    static void RegisterType();
    engine::Ref<engine::SkeletonAnimation> anim;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void Threat();
    void EndGame();
    void OnDie();
    bool IsDead() const { return dead_; }

private:
    bool dead_ = false;
};

}  // namespace game
