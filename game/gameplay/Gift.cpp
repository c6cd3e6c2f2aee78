/*
 * Opens a gift directly or after a rewarded advert. Activation chooses the route, and both routes
 * end in Open, which swaps the closed look for the open one and pays the coins.
 */
#include "game/gameplay/Gift.h"

#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/GameplayHooks.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    // An object left unassigned is skipped, so a gift works without all three.
    if (engine::GameObject* go = obj.Get()) go->SetActive(on);
}
}  // namespace

void Gift::Start() {
    Show(closeObj, true);
    Show(openObj, false);
    // The reward object shows only on gifts that need an advert.
    Show(rewardObj, isReward);
}

void Gift::Activation(bool, engine::Transform*) {
    if (!isReward) {
        Open();
        return;
    }
    // No advert service: the rewarded request is dropped and the gift stays closed.
    auto& showRewarded = GameplayLinks::Connect().showRewarded;
    if (!showRewarded) return;
    engine::Ref<Gift> self(this);
    // The advert can finish after the level is gone, so the callback opens the gift only if it is
    // still live.
    showRewarded("gift", [self] {
        if (Gift* g = self.Live()) g->Open();
    });
}

void Gift::Open() {
    if (opened_) return;  // a reward reported twice pays once
    opened_ = true;
    GameplaySound::Play("OpenChest");
    Show(rewardObj, false);
    Show(closeObj, false);
    Show(openObj, true);
    // With an empty handler the gift still opens but pays nothing.
    if (auto& addGold = GameplayHooks::AddGold()) addGold(kCoins, transform().Position());
}

void Gift::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Gift>("Gift")
        .Base<ObjectInteract>()
        .Field("isReward", &Gift::isReward)
        .Field("rewardObj", &Gift::rewardObj)
        .Field("closeObj", &Gift::closeObj)
        .Field("openObj", &Gift::openObj);
}

}  // namespace game
