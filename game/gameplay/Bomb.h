#pragma once
// A bomb: the nose, or an enemy bumping into it, sets it off. The blast kills every
// enemy within its radius and sets off every bomb within it, depth first, in the same
// step. It harms neither the dog nor characters nor candies.
#include "game/gameplay/ObjectInteract.h"

namespace game {

class Bomb : public ObjectInteract {
public:
    static void RegisterType();
    float radius = 1;
    bool isExplosion = false;

    void Activation(bool isRight, engine::Transform* collisionTF) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Explosion();
};

}  // namespace game
