#pragma once
// Owns the level being played: spawns the template the level map assigns to the
// current level, hides and destroys it, turns the end of a level into the win or lose
// screen (through an interstitial), loads templates and sprites by resource path and
// switches scenes behind the fade. Also carries the settings gameplay reads from one
// place: layer masks, catalogues, rope materials (declared on LevelHost, which is how
// the layers below the flow reach it).
#include "engine/core/CallbackList.h"
#include "engine/core/Routine.h"
#include "game/gameplay/LevelHost.h"

namespace game {

class GameManager : public LevelHost {
public:
    static constexpr const char* kSkinCataloguePath = "Catalogues/ShopSkinCatalogue";
    static constexpr const char* kDecorCataloguePath = "Catalogues/ItemDecorCatalogue";
    static constexpr const char* kRopeMaterialsPath = "Catalogues/RopeMaterials";

    // The registered game manager (LevelHost::Instance, as the flow's own type).
    static GameManager* Instance();
    static GameManager* Existing();
    static void RegisterType();

    void Awake() override;
    void Start() override;

    engine::GameObject* LoadLevel() override;
    // Covers the screen, then loads scene `id` and runs `evt` (an empty list: none).
    void LoadScene(int id, engine::CallbackList evt = {});

    // Run 1.0 s after EndGame, by name.
    void OnWin();
    void OnLose();

private:
    engine::Routine LoadAsyncGame(int scene);
};

}  // namespace game
