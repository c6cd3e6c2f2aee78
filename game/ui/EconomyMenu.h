#pragma once
// The coin counter, and the one place the interface changes the coin balance: gains
// fly ten coins to the counter first, then the stored balance changes and the shown
// number counts towards it.
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
class Prefab;
class ParticleSystem;
}  // namespace engine

namespace game {

class EconomyMenu : public engine::Component {
public:
    static void RegisterType();
    static constexpr int kCoins = 10;
    static constexpr float kStepWait = 0.02f;

    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Transform> coinImg;
    engine::Ref<engine::GameObject> content;
    std::shared_ptr<engine::Prefab> coinUITemplate;
    engine::Ref<engine::ParticleSystem> coin_vfx;

    static EconomyMenu* Instance() { return instance.Live(); }
    static engine::Ref<EconomyMenu> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void SetCoinTxt(int coin);
    // A gain flying from a point of the game world.
    void AddGold(int coinAdd, engine::Vec3 posWorld);
    // A gain flying from an interface element; without one, a change counted at once.
    void AddGold(int coinAdd, engine::Transform* rectUI, engine::CallbackList callback);
    engine::Routine EffectCoinMoneyPanel(int coinAdd);

    // The text values a change of `coinAdd` from `before` shows, step by step.
    static std::vector<int> CountSteps(int before, int coinAdd);

private:
    void FlyCoins(int coinAdd, engine::Vec3 start, engine::Vec2 spread, engine::CallbackList* callback);
};

}  // namespace game
