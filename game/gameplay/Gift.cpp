#include "game/gameplay/Gift.h"

#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameplayHooks.h"
#include "game/gameplay/GameplaySound.h"
#include "game/services/MarlowBridge.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(on);
}
}  // namespace

void Gift::Start() {
    Show(closeObj, true);
    Show(openObj, false);
    Show(rewardObj, isReward);
}

void Gift::Activation(bool, engine::Transform*) {
    if (!isReward) {
        Open();
        return;
    }
    // No advert service: the rewarded request is dropped and the gift stays closed.
    MarlowBridge* bridge = MarlowBridge::Get();
    if (!bridge) return;
    engine::Ref<Gift> self(this);
    bridge->ShowRewarded("gift", engine::CallbackList([self] {
                             if (Gift* g = self.Live()) g->Open();
                         }),
                         engine::CallbackList());
}

void Gift::Open() {
    if (opened_) return;  // a reward reported twice pays once
    opened_ = true;
    GameplaySound::Play("OpenChest");
    Show(rewardObj, false);
    Show(closeObj, false);
    Show(openObj, true);
    if (auto& addGold = GameplayHooks::AddGold()) addGold(kCoins, transform().Position());
}

}  // namespace game
