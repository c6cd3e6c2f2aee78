#pragma once
// The one owner of what lives for the whole process rather than in an Engine: the
// input state, the screen size, the connectivity override and probe, the preferences
// store, the resource root and cache, the headless driver's steps, the audio and
// physics settings, and the service stand-ins and game-wide objects above the engine
// (analytics, remote values, ad sandbox, attribution, review, the player profile...).
//
// Each module that keeps such state hands its reset to the owner once, beside the
// state itself:
//
//   namespace {
//   [[maybe_unused]] const bool kOwned = engine::ProcessState::Own("connectivity", [] { ... });
//   }
//
// `Reset()` puts every owned piece back as a fresh process has it. Test fixtures call
// it at set-up and tear-down instead of resetting a subset of their own; a program
// never needs it.
#include <functional>

namespace engine {

class ProcessState {
public:
    // Registers `reset` under `name` (names are for messages); returns true so it can
    // initialise a namespace-scope constant.
    static bool Own(const char* name, std::function<void()> reset);
    // Runs every registered reset, in registration order.
    static void Reset();
};

}  // namespace engine
