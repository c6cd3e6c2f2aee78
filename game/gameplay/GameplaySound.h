#pragma once
// The sounds gameplay plays, by name, through the sound service. A level runs without
// one (tests, tools); the calls then do nothing. An observer sees every request, so
// headless checks can follow what a level asked to hear.
#include <functional>
#include <string>

namespace game {

struct GameplaySound {
    // One-shot on the effects channel: no loop, no delay, full volume.
    static void Play(const std::string& name);
    // The medium channel (the dog's drawing sound).
    static void PlayMedium(const std::string& name, bool loop);
    static void PauseMedium();
    static void UnpauseMedium();
    static void StopMedium();

    // Sees (operation, name): "Play", "PlayMedium", "PauseMedium", "UnpauseMedium",
    // "StopMedium" (name empty for the last three).
    static void SetObserver(std::function<void(const std::string& op, const std::string& name)> fn);
};

}  // namespace game
