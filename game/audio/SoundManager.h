#pragma once
// The sound service. This first version creates its object under the game manager
// and records every request in the event log (kind "sound"); playing clips comes
// with the audio work.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class SoundManager : public engine::Component {
public:
    static engine::Ref<SoundManager> instance;

    // Creates the service under `parent` when none exists; returns the live one.
    static SoundManager* InitInstance(engine::Transform* parent);
    void Awake() override;

    void PlaySound(const std::string& name, bool loop = false, float delay = 0.0f, float volumeScale = 1.0f);
    void PlaySoundMedium(const std::string& name, bool loop = false, float volumeScale = 1.0f);
    void PauseSoundMedium();
    void UnpauseSoundMedium();
    void StopSoundMedium();

private:
    static void Record(const std::string& name, const std::string& action);
};

}  // namespace game
