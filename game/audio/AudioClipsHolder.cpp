#include "game/audio/AudioClipsHolder.h"

namespace game {

void AudioClipsHolder::Start() {
    audioPool.clear();
    for (const auto& clip : soundList) {
        if (!clip) continue;
        // In list order: a repeated name keeps the first clip.
        audioPool.emplace(clip->Name(), clip);
    }
}

std::shared_ptr<engine::AudioClip> AudioClipsHolder::TryGetAudioClip(const std::string& name) const {
    auto it = audioPool.find(name);
    return it == audioPool.end() ? nullptr : it->second;
}

}  // namespace game
