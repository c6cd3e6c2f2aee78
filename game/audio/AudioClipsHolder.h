#pragma once
// The name-to-clip table of the sound service, on the template "MainSound".
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game {

class AudioClipsHolder : public engine::Component {
public:
    static void RegisterType();
    // Authored: every sound the game plays by name; names must be unique.
    std::vector<std::shared_ptr<engine::AudioClip>> soundList;
    // Built on the first frame from soundList, keyed by the clip asset's name.
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> audioPool;

    void Start() override;
    // The clip stored under `name`, or none.
    std::shared_ptr<engine::AudioClip> TryGetAudioClip(const std::string& name) const;
};

}  // namespace game
