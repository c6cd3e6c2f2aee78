#include "game/audio/SoundManager.h"

#include "engine/core/GameObject.h"

namespace game {

engine::Ref<SoundManager> SoundManager::instance;

SoundManager* SoundManager::InitInstance(engine::Transform* parent) {
    if (SoundManager* live = instance.Live()) return live;
    auto* go = engine::GameObject::Create("SoundManager", parent);
    return go->AddComponent<SoundManager>();
}

void SoundManager::Awake() {
    if (!instance.Live()) instance = this;
}

}  // namespace game
