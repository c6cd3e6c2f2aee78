/*
 * Keeps the score of one level and announces the win on the event bus. Start subscribes to the
 * candy, kill and end events, sets up the scenery, finds the hint and records the candies and
 * enemies present; the handlers then compare their counters with those list sizes. A win is
 * emitted as EndGame, which this class also hears, so its own win hides the hint.
 */
#include "game/gameplay/LevelController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/CloudContainer.h"
#include "game/gameplay/EnemyControler.h"
#include "game/gameplay/GameplayHooks.h"

namespace game {

void LevelController::Start() {
    engine::EventBus& bus = engine::Engine::Current().Events();
    bus.Subscribe(
        EventVariables::EatCandy, [this] { EatCandy(); }, this);
    bus.Subscribe(
        EventVariables::KillEnemy, [this] { KillEnemy(); }, this);
    bus.Subscribe(
        EventVariables::EndGame, [this] { EndGame(); }, this);

    if (auto& setBg = GameplayHooks::SetBackground()) setBg(idBG);
    // The clouds belong to the game scene; a level played without it has none.
    if (CloudContainer* clouds = CloudContainer::Instance()) {
        if (idBG == 0 || idBG == 3)
            clouds->Show();
        else
            clouds->Hide();
    }

    engine::Transform* hint = nullptr;
    // Only direct children are looked at, and the first one with the name wins.
    for (engine::Transform* child : transform().Children()) {
        if (child->gameObject().Name() == "Hint") {
            hint = child;
            break;
        }
    }
    hintObj = hint ? &hint->gameObject() : nullptr;

    // The lists are rebuilt from the components that are enabled at this moment. Nothing in this
    // class removes entries later, so their sizes stay the totals to reach, even after a candy or
    // enemy is gone.
    itemControllers.clear();
    for (Candy* c : gameObject().GetComponentsInChildren<Candy>(false))
        if (c->Enabled()) itemControllers.emplace_back(c);
    enemyControlers.clear();
    for (EnemyControler* e : gameObject().GetComponentsInChildren<EnemyControler>(false))
        if (e->Enabled()) enemyControlers.emplace_back(e);
    countEat = 0;
}

void LevelController::EatCandy() {
    ++countEat;
    // Equality makes the win go out once, on the exact count: with 3 candies the third emits it,
    // and a further call would not.
    if (countEat == GetAmountCandy()) {
        engine::Debug::Log("Win");
        engine::Engine::Current().Events().Emit(EventVariables::EndGame, true);
    }
}

void LevelController::KillEnemy() {
    ++countKill;
    // Both totals must be met: with 2 enemies and 3 candies, the second kill emits the win only if
    // countEat is already 3.
    if (countKill == static_cast<int>(enemyControlers.size()) && countEat == GetAmountCandy()) {
        engine::Debug::Log("Win");
        engine::Engine::Current().Events().Emit(EventVariables::EndGame, true);
    }
}

// Runs for a win and a loss alike, since the subscription does not look at the result.
void LevelController::EndGame() {
    if (engine::GameObject* hint = hintObj.Get()) hint->SetActive(false);
}

void LevelController::ActiveHint() {
    if (engine::GameObject* hint = hintObj.Get()) hint->SetActive(true);
}

void LevelController::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<LevelController>("LevelController")
        .Base<engine::Component>()
        .Field("idBG", &LevelController::idBG)
        .Method("ActiveHint", &LevelController::ActiveHint)
        .Method("EatCandy", &LevelController::EatCandy)
        .Method("KillEnemy", &LevelController::KillEnemy)
        .Method("EndGame", &LevelController::EndGame);
}

}  // namespace game
