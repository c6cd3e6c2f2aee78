/*
 * Runs an enemy from its idle loop to its death or its victory. Start subscribes to the
 * end-of-game event and schedules the repeating roar. Contacts then either emit that event as a
 * loss or lead to OnDie, which announces the kill and destroys the object.
 */
#include "game/gameplay/EnemyControler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/core/EventVariables.h"
#include "game/core/Tags.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

void EnemyControler::Start() {
    if (engine::SkeletonAnimation* a = anim.Get()) a->AnimationState().SetAnimation(0, "Idle 2", true);
    engine::Engine::Current().Events().Subscribe(
        EventVariables::EndGame, [this] { EndGame(); }, this);
    // The roars come 0.5, 5.5, 10.5 seconds after Start and so on; the name must match the one
    // EndGame cancels.
    InvokeRepeating("Threat", 0.5f, 5.0f);
}

void EnemyControler::Threat() {
    GameplaySound::Play("MonsterRoar");
    if (engine::SkeletonAnimation* a = anim.Get()) {
        a->AnimationState().SetAnimation(0, "Threaten", false);
        // Queued behind the threat on the same track, so the idle loop resumes by itself when the
        // threat has played.
        a->AnimationState().AddAnimation(0, "Idle 2", true, 0);
    }
}

void EnemyControler::EndGame() {
    // The event carries false for a loss, and only then does the enemy stop roaring and celebrate.
    if (engine::Engine::Current().Events().GetBool(EventVariables::EndGame)) return;
    CancelInvoke("Threat");
    if (engine::SkeletonAnimation* a = anim.Get()) a->AnimationState().SetAnimation(0, "Win", true);
}

void EnemyControler::OnTriggerEnter2D(engine::Collider2D* other) {
    if (dead_ || !other) return;
    if (other->CompareTag(Tags::Player)) {
        // The touching collider belongs to the head point, so the dog component is looked for on
        // its parent. A Player collider without such a parent counts as having no helmet, and the
        // level is lost.
        engine::Transform* parent = other->transform().Parent();
        DogController* dog = parent ? parent->gameObject().GetComponent<DogController>() : nullptr;
        if (!dog || !dog->HasHelmet()) {
            Effects::Spawn(Effects::Hit, other->transform().Position());
            engine::Engine::Current().Events().Emit(EventVariables::EndGame, false);
        } else {
            OnDie();
        }
    } else if (other->CompareTag(Tags::Poison)) {
        OnDie();
    }
}

void EnemyControler::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider &&
        (collision.collider->CompareTag(Tags::Trap) || collision.collider->CompareTag(Tags::Pyke)))
        OnDie();
}

void EnemyControler::OnDie() {
    if (dead_) return;
    // Set before the kill is announced, so a handler that strikes this enemy again gets no second
    // kill.
    dead_ = true;
    GameplaySound::Play("EnemyDie");
    Effects::Spawn(Effects::CharacterDie, transform().Position());
    engine::Engine::Current().Events().Emit(EventVariables::KillEnemy);
    engine::Object::Destroy(&gameObject());
}

void EnemyControler::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<EnemyControler>("EnemyControler")
        .Base<engine::Component>()
        .Field("anim", &EnemyControler::anim)
        .Method("Threat", &EnemyControler::Threat)
        .Method("OnDie", &EnemyControler::OnDie)
        .Method("EndGame", &EnemyControler::EndGame);
}

}  // namespace game
