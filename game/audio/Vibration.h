#pragma once
// The phone's vibrator. Nothing in the game calls it (the Vibrate setting is only
// stored and shown); on this platform the vibrator is a stand-in that records each
// request in the event log as kind "vibration".
#include <cstdint>
#include <vector>

namespace game {

class Vibration {
public:
    static double timeVibrate;
    static int64_t currentStrengthVibrate;

    // At most once per 0.1 s; does not consult the profile.
    static void Vibrate();
    // Only with the profile's Vibrate setting on; inside the 0.1 s window only a longer
    // request replaces the running one.
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
    static bool isAndroid() { return true; }
    // Back to the state of a fresh start (tests).
    static void Reset();
};

}  // namespace game
