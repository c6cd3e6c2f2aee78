#pragma once
// Base of the level objects the nose acts on and that always send it home afterwards
// (spikes, bars, anvils, poison, bombs, gifts, irons, pins, stones, saws). The first
// touch of the nose tip runs Activation with the side the nose came from, then emits
// "InteractObject"; every later touch is ignored.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class ObjectInteract : public engine::Component {
public:
    static void RegisterType();
    bool canPlaySound = true;
    bool isActivation = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // `isRight`: this object lies right of the nose tip (the nose came from the left).
    virtual void Activation(bool isRight, engine::Transform* collisionTF) = 0;

protected:
    // What every hazard does to the nose: a hit effect where it is, and the level is lost.
    static void HazardHit(engine::Transform* collisionTF);
};

}  // namespace game
