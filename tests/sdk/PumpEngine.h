#pragma once
// Steps an engine at a fixed frame time until a condition holds, for work that
// finishes on other threads (HTTP). Gives up after `wallSeconds` of real time.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"

namespace testing_support {

inline bool PumpUntil(engine::Engine& e, const std::function<bool()>& done, double wallSeconds = 5.0) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        e.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
