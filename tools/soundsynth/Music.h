#pragma once
// The background music: a cheerful loop with melody, ukulele, bass, pad and drums.
#include "Dsp.h"

namespace synth {

// 32 bars at 120 beats a minute (64 s), stereo at `rate`, seamless when repeated.
Stereo RenderMusic(int rate);

}  // namespace synth
