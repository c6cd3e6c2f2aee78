#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to eased progress. Every
// curve gives 0 at t = 0 and 1 at t = 1; back and elastic curves leave [0, 1] between.
#include <string>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The usual overshoot of the back curves (about 10% past the end for OutBack).
constexpr float kBackOvershoot = 1.70158f;
// Amplitude and period of the elastic curves.
constexpr float kElasticAmplitude = 1.0f;
constexpr float kElasticPeriod = 0.3f;

// `overshoot` shapes the back curves, `amplitude` and `period` the elastic ones.
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot, float amplitude = kElasticAmplitude,
                float period = kElasticPeriod);
bool IsElastic(Ease ease);

// Names as written in assets: "Linear", "OutBack", "InOutSine" ...
const char* EaseName(Ease ease);
// False for an unknown name; `out` is then left unchanged.
bool ParseEase(const std::string& name, Ease& out);

}  // namespace engine
