/*
 * Spins an object at a constant rate once its single activation has fired. Activation only picks
 * the signed speed and raises the flag; FixedUpdate then turns the body found in Start, or the
 * transform when there is none.
 */
#include "game/gameplay/IronRotate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void IronRotate::Start() { rb2D = GetComponent<engine::Rigidbody2D>(); }

void IronRotate::Activation(bool isRight, engine::Transform*) {
    isRotate = true;
    // Taking the absolute value first lets the side alone decide the direction: a speedRotate of
    // -90 gives 90 when isRight is true and -90 otherwise.
    revSpeed = isRight ? std::fabs(speedRotate) : -std::fabs(speedRotate);
}

void IronRotate::FixedUpdate() {
    if (!isRotate) return;
    // Degrees for this physics step: 90 per second with a 0.02 s step turns 1.8.
    const float turn = revSpeed * engine::Time::FixedDeltaTime();
    if (engine::Rigidbody2D* body = rb2D.Get()) {
        body->MoveRotation(body->Rotation() + turn);
    } else {
        // Without a body the iron turns its transform.
        engine::Vec3 e = transform().LocalEulerAngles();
        transform().SetLocalEulerAngles({e.x, e.y, e.z + turn});
    }
}

void IronRotate::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<IronRotate>("IronRotate")
        .Base<ObjectInteract>()
        .Field("rb2D", &IronRotate::rb2D)
        .Field("speedRotate", &IronRotate::speedRotate)
        .Field("revSpeed", &IronRotate::revSpeed)
        .Field("isRotate", &IronRotate::isRotate);
}

}  // namespace game
