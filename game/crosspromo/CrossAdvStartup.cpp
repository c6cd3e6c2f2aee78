/*
 * Creates the client's object in code unless an instance already exists, and marks it to survive
 * scene loads before adding the client.
 */
#include "game/crosspromo/CrossAdvStartup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/crosspromo/CrossAdv.h"

namespace game {

void CrossAdvStartup::Startup() {
    if (CrossAdv::Instance()) return;
    engine::GameObject* go = engine::GameObject::Create("PlexaAdv");
    engine::Engine::Current().Scenes().DontDestroyOnLoad(*go);
    go->AddComponent<CrossAdv>();
}

}  // namespace game
