/*
 * Slides the door leaf in a straight line at constant speed and switches the collider off once the
 * slide completes.
 */
#include "game/gameplay/Door.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/physics/Collider2D.h"

namespace game {

void Door::Move() {
    engine::Transform* leaf = door.Get();
    if (!leaf) return;
    engine::Ref<Door> self(this);
    // The target is a local position, relative to the leaf's parent. The callback goes through the
    // Ref, so a door destroyed during the slide is skipped.
    engine::Tween::LocalMove(*leaf, targetPos, duration).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (Door* d = self.Live()) {
            if (engine::Collider2D* c = d->col2D.Get()) c->SetEnabled(false);
        }
    });
}

void Door::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Door>("Door")
        .Base<engine::Component>()
        .Field("targetPos", &Door::targetPos)
        .Field("duration", &Door::duration)
        .Field("col2D", &Door::col2D)
        .Field("door", &Door::door)
        .Method("Move", &Door::Move);
}

}  // namespace game
