#pragma once
// Templates and sprites by resource path, for every layer of the game (the game
// manager's InstantiateTemplate and LoadSprite are these).
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

// Spawns the template at `assetName` through the object pool, with no parent, at the
// origin, unrotated; null for an empty name or a missing template.
engine::GameObject* InstantiateTemplate(const std::string& assetName);
// The sprite at `assetName`; null for an empty name or a missing sprite.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& assetName);

}  // namespace game
