#include "game/audio/GameAudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/AudioClipsHolder.h"
#include "game/audio/SoundManager.h"

namespace game {

void RegisterGameAudioTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<SoundManager>("SoundManager")
        .Base<engine::Component>()
        .Field("bgMusic", &SoundManager::bgMusic)
        .Field("sound", &SoundManager::sound)
        .Field("sound_medium", &SoundManager::sound_medium)
        .Field("fadeInOutTimeMax", &SoundManager::fadeInOutTimeMax)
        .Method("StopBGMusic", &SoundManager::StopBGMusic)
        .Method("ResumeBGMusic", &SoundManager::ResumeBGMusic)
        .Method("StopSoundMedium", &SoundManager::StopSoundMedium)
        .Method("PauseSoundMedium", &SoundManager::PauseSoundMedium)
        .Method("UnpauseSoundMedium", &SoundManager::UnpauseSoundMedium);
    TypeRegistry::Register<AudioClipsHolder>("AudioClipsHolder")
        .Base<engine::Component>()
        .Field("soundList", &AudioClipsHolder::soundList);
}

}  // namespace game
