#pragma once
// The services of a run (facade, ad manager, analytics, attribution, messaging,
// review) live on one object, built from the prefab "Prefabs/Services". The start-up
// scene carries it; a run that skips that scene (a direct level start) builds it here,
// so every run has the same single set.
#include <string>

namespace engine {
class GameObject;
}

namespace game {

struct GameServices {
    static constexpr const char* kPrefabPath = "Prefabs/Services";

    // The run's services object: the registered facade's, else a new one from the
    // prefab. Null with `error` set when the prefab cannot be loaded.
    static engine::GameObject* Ensure(std::string& error);
};

}  // namespace game
