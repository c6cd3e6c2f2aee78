/*
 * Keeps the stone's body from start-up and, on activation, pushes it with the authored force;
 * without a body the activation does nothing.
 */
#include "game/gameplay/Stone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Stone::Start() { rb2D = GetComponent<engine::Rigidbody2D>(); }

// Only x is mirrored: force (5, 2) becomes (-5, 2) when isRight is false.
void Stone::Activation(bool isRight, engine::Transform*) {
    if (engine::Rigidbody2D* body = rb2D.Get())
        body->AddForce(isRight ? force : engine::Vec2(-force.x, force.y), engine::ForceMode2D::Force);
}

void Stone::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Stone>("Stone")
        .Base<ObjectInteract>()
        .Field("force", &Stone::force)
        .Field("rb2D", &Stone::rb2D);
}

}  // namespace game
