#pragma once
// The sound device behind the audio system. The system keeps every voice's state and
// timing; a back-end only makes (or pretends to make) the noise. Voice ids are the
// back-end's own and are reused; the system hands out generation-checked handles.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

struct BackendVoice {
    std::shared_ptr<AudioClip> clip;
    double offset = 0;  // seconds into the clip
    float volume = 1;   // 0..1, master volume applied
    float pitch = 1;
    bool loop = false;  // only ever asked for with offset 0
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    virtual bool IsNull() const { return false; }
    // Starts a voice; -1 when the device could not take it (the voice then runs silent).
    virtual int Start(const BackendVoice& voice) = 0;
    virtual void Stop(int id) = 0;
    virtual void SetPaused(int id, bool paused) = 0;
    virtual void SetVolume(int id, float volume) = 0;
    // Silences (or brings back) the whole device, keeping each voice's own pause.
    virtual void SetDevicePaused(bool /*paused*/) {}
    // Once a frame, for housekeeping.
    virtual void Update() {}
};

}  // namespace engine
