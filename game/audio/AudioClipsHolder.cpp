/*
 * Turns the authored clip list into a table by clip name when the component starts, and answers
 * name lookups from that table alone. A change to the list after Start is therefore not seen by
 * lookups.
 */
#include "game/audio/AudioClipsHolder.h"

#include "engine/core/TypeRegistry.h"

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

void AudioClipsHolder::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<AudioClipsHolder>("AudioClipsHolder")
        .Base<engine::Component>()
        .Field("soundList", &AudioClipsHolder::soundList);
}

}  // namespace game
