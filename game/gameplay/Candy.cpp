/*
 * Shows the picture of the configured candy kind and, when eaten, plays the sound and effect,
 * announces EatCandy and removes the candy. Both the picture and the effect come from the kind
 * that RemoteConfig gives at that moment.
 */
#include "game/gameplay/Candy.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/GameplaySound.h"
#include "game/gameplay/LevelHost.h"
#include "game/remote/RemoteConfig.h"

namespace game {

void Candy::Start() {
    // The picture is expected on the first child. Without a child, or without a renderer on it,
    // the candy is left as authored.
    engine::Transform* first = transform().ChildCount() > 0 ? transform().GetChild(0) : nullptr;
    spriteRenderer = first ? first->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) {
        // A kind without a picture keeps the authored one rather than showing nothing.
        if (auto sprite =
                LevelHost::Instance()->LoadSprite("Candy/" + std::to_string(RemoteConfig::Instance()->IDCandy())))
            sr->SetSprite(std::move(sprite));
    }
}

// Kinds 1 and 2 give GetPizza; 0, 3 or a negative number give GetCandy.
const char* Candy::EatEffect(int kind) { return (kind == 1 || kind == 2) ? Effects::GetPizza : Effects::GetCandy; }

void Candy::Activation(DogController*) {
    GameplaySound::Play("GetItem");
    Effects::Spawn(EatEffect(RemoteConfig::Instance()->IDCandy()), transform().Position());
    engine::Engine::Current().Events().Emit(EventVariables::EatCandy);
    // Comes last, after the effect has taken the candy's position and the event has been emitted.
    engine::Object::Destroy(&gameObject());
}

void Candy::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Candy>("Candy").Base<ItemController>().Field("spriteRenderer", &Candy::spriteRenderer);
}

}  // namespace game
