/*
 * Each enable schedules DestroyObj by its name, so renaming the method means changing that string
 * too.
 */
#include "game/ui/AutoDestroy.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void AutoDestroy::OnEnable() { Invoke("DestroyObj", delay); }

// Recycles the whole game object, so its other components go back with this one.
void AutoDestroy::DestroyObj() { engine::Engine::Current().Pool().Recycle(&gameObject()); }

void AutoDestroy::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<AutoDestroy>("AutoDestroy")
        .Base<engine::Component>()
        .Field("delay", &AutoDestroy::delay)
        .Method("DestroyObj", &AutoDestroy::DestroyObj);
}

}  // namespace game
