/*
 * Passes each sound request to the observer first and then to the sound manager if one is live.
 * The observer therefore gets the same sequence of calls with or without audio.
 */
#include "game/gameplay/GameplaySound.h"

#include "engine/core/ProcessState.h"
#include "game/audio/SoundManager.h"

namespace game {

namespace {
std::function<void(const std::string&, const std::string&)>& Observer() {
    // Built on first use, so it exists whichever static initialiser reaches it first.
    static std::function<void(const std::string&, const std::string&)> fn;
    return fn;
}
void Tell(const char* op, const std::string& name) {
    // Calling an empty std::function throws, so having no observer must be tested for.
    if (auto& fn = Observer()) fn(op, name);
}
}  // namespace

void GameplaySound::Play(const std::string& name) {
    Tell("Play", name);
    // The manager is looked up again on every call, so one that is created or destroyed between
    // two sounds needs no handling here.
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound(name, false, 0.0f, 1.0f);
}

void GameplaySound::PlayMedium(const std::string& name, bool loop) {
    Tell("PlayMedium", name);
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySoundMedium(name, loop, 1.0f);
}

void GameplaySound::PauseMedium() {
    Tell("PauseMedium", {});
    if (SoundManager* s = SoundManager::instance.Live()) s->PauseSoundMedium();
}

void GameplaySound::UnpauseMedium() {
    Tell("UnpauseMedium", {});
    if (SoundManager* s = SoundManager::instance.Live()) s->UnpauseSoundMedium();
}

void GameplaySound::StopMedium() {
    Tell("StopMedium", {});
    if (SoundManager* s = SoundManager::instance.Live()) s->StopSoundMedium();
}

void GameplaySound::SetObserver(std::function<void(const std::string&, const std::string&)> fn) {
    // There is one slot: a new observer replaces the previous one, and nullptr removes it.
    Observer() = std::move(fn);
}

}  // namespace game

namespace {
[[maybe_unused]] const bool kGameplaySoundOwned =
    engine::ProcessState::Own("gameplay sound observer", [] { game::GameplaySound::SetObserver(nullptr); });
}  // namespace
