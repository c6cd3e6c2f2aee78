#pragma once
// Runs a component hook so that a throwing script logs and the frame goes on.
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogError(std::string(hook) + " of " + c.gameObject().Name() + " failed: " + ex.what());
    } catch (...) {
        Debug::LogError(std::string(hook) + " of " + c.gameObject().Name() + " failed");
    }
}

}  // namespace engine
