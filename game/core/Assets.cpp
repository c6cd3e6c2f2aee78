/*
 * Loads templates and sprites by resource path and reports failure with null, so callers must
 * check the result. A template is spawned from the engine's object pool, which means the engine
 * must already exist.
 */
#include "game/core/Assets.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"

namespace game {

engine::GameObject* InstantiateTemplate(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    auto prefab = engine::Resources::Load<engine::Prefab>(assetName);
    if (!prefab) return nullptr;
    return engine::Engine::Current().Pool().Spawn(*prefab, nullptr, engine::Vec3{0, 0, 0}, engine::Quat::Identity());
}

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(assetName);
}

}  // namespace game
