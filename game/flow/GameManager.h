#pragma once
// Owns the level being played: spawns the template the level map assigns to the
// current level, hides and destroys it, turns the end of a level into the win or lose
// screen (through an interstitial), loads templates and sprites by resource path and
// switches scenes behind the fade. Also carries the settings gameplay reads from one
// place: layer masks, catalogues, rope materials.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/core/eMode.h"
#include "game/profile/ItemDecorCatalogue.h"
#include "game/profile/RopeMaterial.h"
#include "game/profile/ShopSkinCatalogue.h"

namespace engine {
class Prefab;
class Sprite;
}  // namespace engine

namespace game {

class GameManager : public Singleton<GameManager> {
public:
    static constexpr int MAX_LEVEL = 50;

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

    static constexpr const char* kSkinCataloguePath = "Catalogues/ShopSkinCatalogue";
    static constexpr const char* kDecorCataloguePath = "Catalogues/ItemDecorCatalogue";
    static constexpr const char* kRopeMaterialsPath = "Catalogues/RopeMaterials";

    void Awake() override;
    void Start() override;

    // The new level instance, or null (missing template, or a current level outside
    // the level map, which is refused and leaves the previous level in place).
    engine::GameObject* LoadLevel();
    void RecycleLevel();
    void HideLevel();
    void EndGame(bool win);
    engine::GameObject* InstantiateTemplate(const std::string& assetName);
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& assetName);
    // Covers the screen, then loads scene `id` and runs `evt` (an empty list: none).
    void LoadScene(int id, engine::CallbackList evt = {});

    // Run 1.0 s after EndGame, by name.
    void OnWin();
    void OnLose();

    // The materials of a dog skin; empty when the list has no entry for it.
    const std::vector<std::string>& RopeMaterialsOf(int skin) const;

private:
    std::shared_ptr<engine::Prefab> LoadAsset(const std::string& assetName);
    engine::Routine LoadAsyncGame(int scene);
};

}  // namespace game
