#pragma once
// The game's sound effects, one recipe each.
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace synth {

struct SoundRecipe {
    std::string name;
    double seconds;  // length of the file (a loop's period for loops)
    double reverb;   // wet level of the room
    double peak;     // loudness relative to the other sounds
    bool loop;       // must repeat without a seam
    std::function<void(Stereo&)> make;
};

const std::vector<SoundRecipe>& AllSounds();
// Renders a recipe at `rate`: dry voices, room, mastering, seamless wrap for loops.
Stereo Render(const SoundRecipe& recipe, int rate);

}  // namespace synth
