/*
 * Turns vibration requests into event-log entries and limits how often they pass. The two timed
 * overloads share a window, stored as the game time at which it ends, while pattern and cancel
 * requests bypass it. Without a running engine the clock reads zero and nothing is logged.
 */
#include "game/audio/Vibration.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "game/profile/UserConfig.h"

namespace game {

double Vibration::timeVibrate = 0;
int64_t Vibration::currentStrengthVibrate = 0;

namespace {
// The stand-in vibrator: what a phone's service would be asked to do.
void Device(const char* what, const nlohmann::json& data = nullptr) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
        if (data.is_null())
            e->Log().Write("vibration", what);
        else
            e->Log().Write("vibration", what, data);
    }
}
double Clock() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GameTime() : 0.0;
}
}  // namespace

void Vibration::Vibrate() {
    double now = Clock();
    if (now < timeVibrate) return;
    timeVibrate = now + 0.1;
    Device("vibrate");
}

void Vibration::Vibrate(int64_t milliseconds) {
    if (!UserConfig::Instance().Vibrate()) return;
    double now = Clock();
    if (now < timeVibrate) {
        // After 50 ms asked at 1.00 s, a request for 30 ms at 1.05 s is dropped, while 80 ms
        // replaces it and the window still ends at 1.10 s.
        if (milliseconds <= currentStrengthVibrate) return;
        currentStrengthVibrate = milliseconds;
        Device("cancel");
        Device("vibrate", {{"milliseconds", milliseconds}});
        return;  // the window is not extended
    }
    timeVibrate = now + 0.1;
    currentStrengthVibrate = milliseconds;
    Device("vibrate", {{"milliseconds", milliseconds}});
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    Device("vibrate", {{"pattern", pattern}, {"repeat", repeat}});
}

void Vibration::Cancel() { Device("cancel"); }

void Vibration::Reset() {
    timeVibrate = 0;
    currentStrengthVibrate = 0;
}

}  // namespace game

namespace {
// The constant exists for its initialiser, which hands Reset to the process-state registry before
// main code uses the class.
[[maybe_unused]] const bool kVibrationOwned = engine::ProcessState::Own("vibration", [] { game::Vibration::Reset(); });
}  // namespace
