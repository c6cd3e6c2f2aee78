/*
 * Keeps a record of voices in place of sound: starting adds an entry and logs the clip's name,
 * later calls edit or drop it, and an unknown id is ignored.
 */
#include "engine/audio/internal/NullAudioBackend.h"

namespace engine {

int NullAudioBackend::Start(const BackendVoice& voice) {
    // Ids count up from 1 and are not reused after Stop.
    int id = nextId_++;
    voices_[id] = Voice{
        voice.clip ? voice.clip->Name() : std::string(), voice.offset, voice.volume, voice.pitch, voice.loop, false};
    started_.push_back(voices_[id].clip);
    return id;
}

void NullAudioBackend::Stop(int id) { voices_.erase(id); }

void NullAudioBackend::SetPaused(int id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::SetVolume(int id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
}

}  // namespace engine
