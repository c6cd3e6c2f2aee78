/*
 * Gives static access to the clocks and run settings of the current engine, so callers need no
 * engine object of their own. Time and Application hold no state: every call looks up
 * Engine::Current() and reads or writes there.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

double Time::Seconds() { return Engine::Current().GameTime(); }
float Time::DeltaTime() { return Engine::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
double Time::UnscaledSeconds() { return Engine::Current().UnscaledTime(); }
float Time::FixedDeltaTime() { return Engine::Current().FixedDeltaTime(); }
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().SetFixedDeltaTime(seconds); }
double Time::RealtimeSinceStartup() { return Engine::Current().RealTime(); }
int64_t Time::FrameCount() { return Engine::Current().FrameCount(); }
float Time::TimeScale() { return Engine::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }

// These settings are plain engine fields read and written directly, while the clocks above go
// through engine methods.
int Application::TargetFrameRate() { return Engine::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Engine::Current().targetFrameRate = fps; }
bool Application::SleepDisabled() { return Engine::Current().sleepDisabled; }
void Application::SetSleepDisabled(bool disabled) { Engine::Current().sleepDisabled = disabled; }
// Only raises a flag and returns, so the caller's code carries on after it.
void Application::Quit() { Engine::Current().quitRequested = true; }
bool Application::QuitRequested() { return Engine::Current().quitRequested; }

}  // namespace engine
