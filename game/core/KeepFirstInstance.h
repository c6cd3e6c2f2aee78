#pragma once
// The one-per-run rule for a manager that shares its object with others (the services
// object): the first one registers in `registered` and its object survives scene
// changes; one that wakes while another is registered removes itself, only itself, so
// its neighbours on the object are left to their own rules. The object as a whole
// follows the rule of its head (`Singleton`).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// True when `self` is (now) the registered one.
template <class T>
bool KeepFirstInstance(T& self, engine::Ref<T>& registered) {
    if (T* live = registered.Live(); live && live != &self) {
        engine::Object::Destroy(&self);
        return false;
    }
    registered = &self;
    engine::Engine::Current().Scenes().DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace game
