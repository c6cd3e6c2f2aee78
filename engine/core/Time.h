#pragma once
// Clocks of the running engine. Game time is scaled by TimeScale; unscaled and real
// time are not. Headless runs drive every clock from a fixed frame time, so a run
// repeats exactly.
#include <cstdint>

namespace engine {

class Time {
public:
    static double Seconds();   // game clock, scaled
    static float DeltaTime();  // this frame, scaled; the fixed step inside FixedUpdate
    static float UnscaledDeltaTime();
    static double UnscaledSeconds();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double RealtimeSinceStartup();  // wall clock (virtual clock when headless)
    static int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

class Application {
public:
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool SleepDisabled();
    static void SetSleepDisabled(bool disabled);
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
