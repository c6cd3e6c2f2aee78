#pragma once
// Managers handed to the game as its scenes hold them: a lookup finds, never creates.
#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"

namespace testing_support {

// A game manager on its own object; its Awake registers it and loads the catalogues.
inline game::GameManager* MakeGameManager() {
    return engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
}

}  // namespace testing_support
