#pragma once
// The rules of one level, on the level template's root: counts the candies and enemies
// present at the start, declares the level won, picks the background and the clouds,
// and owns the hint (the root's child named "Hint"; a level without one has no hint).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class Candy;
class EnemyControler;

class LevelController : public engine::Component {
public:
    static void RegisterType();
    int idBG = 0;
    std::vector<engine::Ref<Candy>> itemControllers;
    std::vector<engine::Ref<EnemyControler>> enemyControlers;
    engine::Ref<engine::GameObject> hintObj;
    int countEat = 0;
    int countKill = 0;

    void Start() override;

    void EatCandy();
    void KillEnemy();
    void EndGame();
    void ActiveHint();
    int GetAmountCandy() const { return static_cast<int>(itemControllers.size()); }
};

}  // namespace game
