#pragma once
// Whether the game may treat the network as reachable. The platform's own check runs
// unless something (the headless driver's "network" step, a test) has set an override.
#include <functional>
#include <optional>

namespace engine {

class Connectivity {
public:
    static void SetOverride(std::optional<bool> reachable);
    static std::optional<bool> Override();
    // The platform's check, installed by the platform module.
    static void SetProbe(std::function<bool()> probe);
    // Override first, then the probe; no probe means reachable.
    static bool IsReachable();
};

}  // namespace engine
