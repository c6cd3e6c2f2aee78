/*
 * Hands nose contact to the shared hazard handling and moves the anvil by a tween until
 * ActiveRigidbody() gives it to physics.
 */
#include "game/gameplay/Anvil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Anvil::Start() {
    rigid2D = GetComponent<engine::Rigidbody2D>();
    // The -1 loops without end and Yoyo runs each pass back the other way, so the anvil swings
    // between its authored local position and targetPos.
    if (isMove) {
        engine::Tween::LocalMove(transform(), targetPos, duration)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void Anvil::Activation(bool, engine::Transform* collisionTF) { HazardHit(collisionTF); }

void Anvil::ActiveRigidbody() {
    // The tween goes first, since an endless swing would keep writing the position of a body that
    // should fall.
    engine::Tween::KillTweensOf(transform());
    if (engine::Rigidbody2D* body = rigid2D.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void Anvil::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Anvil>("Anvil")
        .Base<ObjectInteract>()
        .Field("rigid2D", &Anvil::rigid2D)
        .Field("isMove", &Anvil::isMove)
        .Field("targetPos", &Anvil::targetPos)
        .Field("duration", &Anvil::duration)
        .Method("ActiveRigidbody", &Anvil::ActiveRigidbody);
}

}  // namespace game
