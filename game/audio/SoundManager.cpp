#include "game/audio/SoundManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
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

void SoundManager::Record(const std::string& name, const std::string& action) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull(); e && e->Log().Wanted())
        e->Log().Write("sound", name, nlohmann::json{{"action", action}});
}

void SoundManager::PlaySound(const std::string& name, bool, float, float) { Record(name, "play"); }
void SoundManager::PlaySoundMedium(const std::string& name, bool, float) { Record(name, "medium"); }
void SoundManager::PauseSoundMedium() { Record("medium", "pause"); }
void SoundManager::UnpauseSoundMedium() { Record("medium", "unpause"); }
void SoundManager::StopSoundMedium() { Record("medium", "stop"); }

}  // namespace game
