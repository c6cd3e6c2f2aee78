/*
 * Cuts the rope on the first contact: an effect, the authored callbacks, then removal. Until then
 * Update can keep it level with another object's horizontal position.
 */
#include "game/gameplay/Rope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/Effects.h"

namespace game {

void Rope::Update() {
    if (engine::Transform* target = targetFollow.Get()) {
        // Local x is copied to local x, so the two line up when they share a parent. The rope
        // keeps its own y, and its z is set to 0.
        transform().SetLocalPosition({target->LocalPosition().x, transform().LocalPosition().y, 0});
    }
}

void Rope::Activation(DogController* dogController) {
    engine::Transform* head = dogController ? dogController->headPoint.Get() : nullptr;
    // Shown at the dog's headPoint, or at the rope itself when the dog or that point is missing.
    Effects::Spawn(Effects::Hit, head ? head->Position() : transform().Position());
    cutEvent.Invoke();
    engine::Object::Destroy(&gameObject());
}

void Rope::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Rope>("Rope")
        .Base<ItemController>()
        .Field("cutEvent", &Rope::cutEvent)
        .Field("targetFollow", &Rope::targetFollow);
}

}  // namespace game
