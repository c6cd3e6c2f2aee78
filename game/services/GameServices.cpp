/*
 * Finds or builds the object that carries the services; once a facade is registered, further calls
 * build nothing.
 */
#include "game/services/GameServices.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/services/MarlowBridge.h"

namespace game {

engine::GameObject* GameServices::Ensure(std::string& error) {
    if (MarlowBridge* bridge = MarlowBridge::Get()) return &bridge->gameObject();
    auto prefab = engine::Resources::Load<engine::Prefab>(kPrefabPath);
    if (!prefab) {
        // Written only on failure; otherwise the caller's text stays as it was.
        error = std::string("the services prefab ") + kPrefabPath + " cannot be loaded";
        return nullptr;
    }
    return prefab->Instantiate(nullptr);
}

}  // namespace game
