#pragma once
// The silent back-end of headless runs and tests. It keeps what a device would be
// playing, so a test can see which clips sound, how loud, looped or paused.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        double offset = 0;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };

    std::string Name() const override { return "null"; }
    bool IsNull() const override { return true; }
    int Start(const BackendVoice& voice) override;
    void Stop(int id) override;
    void SetPaused(int id, bool paused) override;
    void SetVolume(int id, float volume) override;

    // What sounds now, by back-end id.
    const std::map<int, Voice>& Voices() const { return voices_; }
    // Every start so far, in order (restarts of a loop included).
    const std::vector<std::string>& Started() const { return started_; }

private:
    std::map<int, Voice> voices_;
    std::vector<std::string> started_;
    int nextId_ = 1;
};

}  // namespace engine
