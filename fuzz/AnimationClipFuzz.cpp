// Animation clip files (*.anim.json).
#include "FuzzTarget.h"
#include "engine/motion/AnimationClip.h"

SNOUT_FUZZ_TARGET(AnimationClip) {
    std::string error;
    auto set = engine::AnimationSet::FromJsonText(snout_fuzz::Text(data, size), "fuzz.anim.json", &error);
    if (!set) {
        snout_fuzz::Check(!error.empty());
        return 0;
    }
    // Receives up to four floats per track. Each track is sampled at mid-clip, so a length of 3 is
    // evaluated at 1.5.
    float out[4];
    for (auto& clip : set->clips)
        for (auto& track : clip->tracks) track.Evaluate(clip->length * 0.5f, out);
    return 0;
}
