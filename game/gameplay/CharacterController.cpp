/*
 * Lets a character react to the level's result and lose the level by its own death. Poison
 * triggers and trap or spike collisions both lead to OnDie(), which emits EndGame with false.
 * EndGame() is subscribed to that same event and reads the result back from the bus to choose
 * between the dance and the losing animation.
 */
#include "game/gameplay/CharacterController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventVariables.h"
#include "game/core/Tags.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/GameplaySound.h"
#include "game/gameplay/LevelHost.h"
#include "game/remote/RemoteConfig.h"

namespace game {

void CharacterController::Start() {
    engine::Engine::Current().Events().Subscribe(
        EventVariables::EndGame, [this] { EndGame(); }, this);
    // The renderer is optional; when set, it shows the same candy picture as the level's candies.
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) {
        // A candy kind without a picture keeps the authored one.
        if (auto sprite =
                LevelHost::Instance()->LoadSprite("Candy/" + std::to_string(RemoteConfig::Instance()->IDCandy())))
            sr->SetSprite(std::move(sprite));
    }
}

void CharacterController::EndGame() {
    engine::SkeletonAnimation* a = anim.Get();
    // The event handler gets no argument, so the result is read from the bus: true is a win, false
    // a loss.
    if (engine::Engine::Current().Events().GetBool(EventVariables::EndGame)) {
        // The call for help is hidden on a win alone; after a loss it stays as it was.
        if (engine::GameObject* help = helpObj.Get()) help->SetActive(false);
        if (a) a->AnimationState().SetAnimation(0, "Dance", true);
    } else if (a) {
        a->AnimationState().SetAnimation(0, "Lose_02", true);
    }
}

void CharacterController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->CompareTag(Tags::Poison)) OnDie();
}

void CharacterController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Any collider with one of these tags kills, whatever component it carries, which is how a
    // dropped anvil counts as a trap.
    if (collision.collider &&
        (collision.collider->CompareTag(Tags::Trap) || collision.collider->CompareTag(Tags::Pyke)))
        OnDie();
}

void CharacterController::OnDie() {
    if (dead_) return;
    // Set first, so a second contact before the object is gone neither repeats the sound and
    // effect nor announces the loss again.
    dead_ = true;
    GameplaySound::Play("CharacterDie");
    Effects::Spawn(Effects::CharacterDie, transform().Position());
    // The false is the value that GetBool returns to the handlers of this event.
    engine::Engine::Current().Events().Emit(EventVariables::EndGame, false);
    engine::Object::Destroy(&gameObject());
}

void CharacterController::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<CharacterController>("CharacterController")
        .Base<engine::Component>()
        .Field("anim", &CharacterController::anim)
        .Field("helpObj", &CharacterController::helpObj)
        .Field("spriteRenderer", &CharacterController::spriteRenderer)
        .Method("OnDie", &CharacterController::OnDie)
        .Method("EndGame", &CharacterController::EndGame);
}

}  // namespace game
