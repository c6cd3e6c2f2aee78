#pragma once
// Options of one tween, as a plain struct for code that builds tweens from data; the
// fluent setters of Tween change the same values.
#include "engine/motion/Ease.h"

namespace engine {

// How a looping tween starts its next cycle.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play backwards, then forwards again
    Incremental,  // continue from the end value by the same change
};

// How rotation tweens read their target angles.
enum class RotateMode {
    Fast,       // each axis takes the shorter way round (at most 180 degrees)
    Beyond360,  // angles as written: 0 to 720 turns twice
};

struct TweenSettings {
    float duration = 1;
    float delay = 0;  // before the first cycle only
    Ease ease = Ease::OutQuad;
    float overshoot = kBackOvershoot;
    float amplitude = kElasticAmplitude;
    float period = kElasticPeriod;
    int loops = 1;  // cycles to play; -1 plays forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;  // run on unscaled time (paused menus)
    bool relative = false;         // the end value is an offset from the start value
    bool snapping = false;         // round positions and sizes to whole units
};

inline TweenSettings DefaultTweenSettings() { return {}; }

}  // namespace engine
