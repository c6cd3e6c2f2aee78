/*
 * Registers the sound service and its clip table with the engine's type registry.
 */
#include "game/audio/GameAudioTypes.h"

#include "game/audio/AudioClipsHolder.h"
#include "game/audio/SoundManager.h"

namespace game {

void RegisterGameAudioTypes() {
    SoundManager::RegisterType();
    AudioClipsHolder::RegisterType();
}

}  // namespace game
