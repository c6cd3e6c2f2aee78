#pragma once
// The game manager as gameplay and the screens see it: the level being played, its
// end, and the settings gameplay reads from one place (layer masks, catalogues, rope
// materials). The one implementation is GameManager (game/flow), which starts levels
// and turns their end into the win or lose screen; the layers below the flow reach it
// through `LevelHost::Instance()`.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "game/core/LevelCount.h"
#include "game/core/Singleton.h"
#include "game/core/eMode.h"
#include "game/profile/ItemDecorCatalogue.h"
#include "game/profile/RopeMaterial.h"
#include "game/profile/ShopSkinCatalogue.h"

namespace engine {
class Sprite;
}

namespace game {

class LevelHost : public Singleton<LevelHost> {
public:
    static constexpr int MAX_LEVEL = kMaxLevel;

    bool canControl = false;
    engine::Ref<engine::GameObject> currentLevel;
    engine::LayerMask layerBlockRope;
    engine::LayerMask layerCharacter;
    engine::LayerMask layerBomb;
    // Authored by resource path; loaded on creation when the scene did not set them.
    std::shared_ptr<ShopSkinCatalogue> data;
    std::shared_ptr<ItemDecorCatalogue> dataDecor;
    std::shared_ptr<std::vector<RopeMaterial>> ropeMaterials;
    float startTime = 0;
    game::eMode eMode = game::eMode::Tendril;

    // The new level instance, or null (missing template, or a current level outside
    // the level map, which is refused and leaves the previous level in place).
    virtual engine::GameObject* LoadLevel() = 0;
    void RecycleLevel();
    void HideLevel();
    // The win or lose screen one second later ("OnWin" / "OnLose", called by name).
    void EndGame(bool win);
    engine::GameObject* InstantiateTemplate(const std::string& assetName);
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& assetName);

    // The materials of a dog skin; empty when the list has no entry for it.
    const std::vector<std::string>& RopeMaterialsOf(int skin) const;
};

}  // namespace game
