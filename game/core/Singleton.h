#pragma once
// Base of the game's manager components. `Instance()` finds or creates the one
// instance of T; a second instance that wakes up while one is registered removes its
// own object. With `canDestroyOnLoad` false (the default) the registered instance
// survives scene changes.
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
        auto* go = engine::GameObject::Create(ObjectName());
        T* created = go->AddComponent<T>();
        // Awake registered it; if an override of Awake did not, register here.
        if (!instance_.Live()) instance_ = created;
        return instance_.Live();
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
