/*
 * Answers an activation by playing the break sound and effect, emitting InteractObject if
 * canReturn is set, and destroying the box.
 */
#include "game/gameplay/WoodBox.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

void WoodBox::Activation(DogController*) {
    GameplaySound::Play("BoxBreak");
    Effects::Spawn(Effects::BoxBreak, transform().Position());
    if (canReturn) engine::Engine::Current().Events().Emit(EventVariables::InteractObject);
    // Comes last because the steps above still read this object's transform and canReturn.
    engine::Object::Destroy(&gameObject());
}

void WoodBox::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<WoodBox>("WoodBox").Base<ItemController>().Field("canReturn", &WoodBox::canReturn);
}

}  // namespace game
