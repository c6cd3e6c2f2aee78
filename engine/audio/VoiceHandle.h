#pragma once
// A playing sound, as the audio system hands it out. A handle to a voice that ended
// reads as dead, even after its slot was reused.
#include <cstdint>

namespace engine {

struct VoiceHandle {
    uint32_t slot = 0;  // 1-based; 0 is no voice
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

}  // namespace engine
