#pragma once
// Base of the game's manager components. `Instance()` returns the registered
// instance, else the first active one in the loaded scenes (registered as it is
// found), else null: a lookup never creates a manager. The one exception is a manager
// the game creates on demand, marked in its class with
//     static constexpr bool kCreatedOnDemand = true;
// and made here, on an empty object named after its type: FadeMenu (a scene without
// the cover still changes screens, straight away), RemoteConfig (the start-up scene
// has none; the loading screen's first lookup makes it) and UIManager (a level ends in
// a screen even when it was started without the game scene).
// A second instance that wakes up while one is registered removes its own object.
// With `canDestroyOnLoad` false (the default) the registered instance survives scene
// changes.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    bool canDestroyOnLoad = false;

    static T* Instance() {
        if (T* live = instance_.Live()) return live;
        // An active one in the loaded scenes, registered as it is found.
        if (T* found = engine::GameObject::FindObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        if constexpr (requires { requires T::kCreatedOnDemand; }) {
            auto* go = engine::GameObject::Create(ObjectName());
            T* created = go->AddComponent<T>();
            // Awake registered it; if an override of Awake did not, register here.
            if (!instance_.Live()) instance_ = created;
            return instance_.Live();
        } else {
            return nullptr;
        }
    }

    // The registered instance without finding or creating one.
    static T* Existing() { return instance_.Live(); }

    void Awake() override { RegisterOrRemove(); }

protected:
    // The creation step; a manager that extends Awake runs this first.
    void RegisterOrRemove() {
        T* self = static_cast<T*>(this);
        if (!instance_.Live()) {
            instance_ = self;
            if (!canDestroyOnLoad) engine::Engine::Current().Scenes().DontDestroyOnLoad(gameObject());
        } else if (instance_.Live() != self) {
            engine::Object::Destroy(&gameObject());
        }
    }

private:
    static std::string ObjectName() {
        if (const engine::TypeInfo* info = engine::TypeRegistry::Find(typeid(T))) return info->name;
        return engine::SimpleTypeName<T>();
    }
    static inline engine::Ref<T> instance_;
};

}  // namespace game
