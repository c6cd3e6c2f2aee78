/*
 * Runs the course of a level: it loads the catalogues, spawns the level the profile points at,
 * ends it with a win or lose menu, and changes scenes behind a fade. LoadLevel goes from the
 * profile's level number through the remote level map to a prefab, and currentLevel holds the
 * spawned object until RecycleLevel destroys it. EndGame only schedules OnWin or OnLose, which
 * open the menu through the bridge when there is one. Awake must have loaded the rope materials
 * before RopeMaterialsOf can return any.
 */
#include "game/core/GameManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventVariables.h"
#include "game/core/GameCoreTypes.h"
#include "game/gameplay/DragTutorial.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/UIManager.h"

namespace game {

void GameManager::Awake() {
    // OnWin / OnLose are called by name; make sure the names are known.
    RegisterGameCoreTypes();
    RegisterOrRemove();
    // A catalogue that is already set is kept; the resource path only fills a gap.
    if (!data) data = engine::Resources::Load<ShopSkinCatalogue>(kSkinCataloguePath);
    if (!dataDecor) dataDecor = engine::Resources::Load<ItemDecorCatalogue>(kDecorCataloguePath);
    if (!ropeMaterials) ropeMaterials = engine::Resources::Load<std::vector<RopeMaterial>>(kRopeMaterialsPath);
}

// The sound service becomes a child of this object.
void GameManager::Start() { SoundManager::InitInstance(&transform()); }

engine::GameObject* GameManager::LoadLevel() {
    UserConfig& profile = UserConfig::Instance();
    const int level = profile.CurLevel();
    RemoteConfig* remote = RemoteConfig::Instance();
    // A map nobody parsed yet (a run that starts straight in the game scene) is
    // parsed now rather than indexed empty.
    if (!remote->levelConfig) remote->LoadLevelData();
    const auto* map = remote->levelConfig.get();
    const size_t rows = map ? map->levels.size() : 0;
    // The lookup comes before anything changes, so a level outside the map leaves the
    // current one playing.
    if (level < 1 || static_cast<size_t>(level) > rows) {
        engine::Debug::LogError("LoadLevel: level " + std::to_string(level) + " is outside the level map (" +
                                std::to_string(rows) + " rows); the current level stays");
        return nullptr;
    }
    canControl = true;
    startTime = static_cast<float>(engine::Time::Seconds());
    if (MarlowBridge* bridge = MarlowBridge::Get()) bridge->LogLevelStartWithParameter(level);
    // The event goes out before the old level is recycled and the new one spawned, so currentLevel
    // does not yet refer to the new level.
    engine::Engine::Current().Events().Emit(EventVariables::LoadLevel);
    // Levels count from 1 and rows from 0: level 3 reads row 2, and if that row's prefab is 7,
    // "Levels/Level7" is spawned.
    const int prefab = map->levels[static_cast<size_t>(level - 1)].prefab;
    RecycleLevel();
    engine::GameObject* spawned = InstantiateTemplate("Levels/Level" + std::to_string(prefab));
    // A missing prefab stores null here, after the old level has gone; the log entry then says
    // loaded is false.
    currentLevel = spawned;
    if (spawned && DragTutorial::Wanted(profile)) DragTutorial::Attach(*spawned);
    engine::Engine::Current().Log().Write("level", "Levels/Level" + std::to_string(prefab),
                                          {{"level", level}, {"loaded", spawned != nullptr}});
    return spawned;
}

void GameManager::RecycleLevel() {
    if (engine::GameObject* level = currentLevel.Get()) engine::Object::Destroy(level);
    currentLevel.Reset();
}

void GameManager::HideLevel() {
    if (engine::GameObject* level = currentLevel.Live()) level->SetActive(false);
}

// The handler is found by its text one second later, so these strings must match the method names.
void GameManager::EndGame(bool win) { Invoke(win ? "OnWin" : "OnLose", 1.0f); }

void GameManager::OnWin() {
    if (MarlowBridge* bridge = MarlowBridge::Get()) {
        // With a bridge the menu opens only when the bridge runs this callback; without one it
        // opens directly.
        bridge->ShowInterstitial("win_level", engine::CallbackList([] { UIManager::Instance()->ShowWinMenu(); }),
                                 false);
    } else {
        UIManager::Instance()->ShowWinMenu();
    }
}

void GameManager::OnLose() {
    if (MarlowBridge* bridge = MarlowBridge::Get()) {
        bridge->ShowInterstitial("lose_level", engine::CallbackList([] { UIManager::Instance()->ShowLoseMenu(); }),
                                 false);
    } else {
        UIManager::Instance()->ShowLoseMenu();
    }
}

std::shared_ptr<engine::Prefab> GameManager::LoadAsset(const std::string& assetName) {
    return engine::Resources::Load<engine::Prefab>(assetName);
}

engine::GameObject* GameManager::InstantiateTemplate(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    auto prefab = LoadAsset(assetName);
    if (!prefab) return nullptr;
    return engine::Engine::Current().Pool().Spawn(*prefab, nullptr, engine::Vec3{0, 0, 0}, engine::Quat::Identity());
}

std::shared_ptr<engine::Sprite> GameManager::LoadSprite(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(assetName);
}

void GameManager::LoadScene(int id, engine::CallbackList evt) {
    // The fade calls back later, when this manager may have been destroyed. The reference detects
    // that, and then neither the load nor evt runs.
    engine::Ref<GameManager> self(this);
    FadeMenu::Instance()->Fade([self, id, evt = std::move(evt)] {
        GameManager* gm = self.Live();
        if (!gm) return;
        gm->StartCoroutine(gm->LoadAsyncGame(id));
        // This runs right after the routine is started and does not wait for the scene to finish
        // loading.
        evt.Invoke();
    });
}

engine::Routine GameManager::LoadAsyncGame(int scene) {
    auto load = engine::Engine::Current().Scenes().LoadSceneAsync(scene);
    // Activation is held back until the loop below sees the load waiting, then released; the loop
    // goes on frame by frame until the load is done.
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        // A held-back load stops at exactly 0.9.
        if (load->Progress() == 0.9f) load->SetAllowSceneActivation(true);
        co_await engine::NextFrame();
    }
}

const std::vector<std::string>& GameManager::RopeMaterialsOf(int skin) const {
    // The result is a reference, so the empty list must be static to outlive the call. With three
    // rows, skins 0 to 2 are valid and -1 or 3 gets this list.
    static const std::vector<std::string> kNone;
    if (!ropeMaterials || skin < 0 || skin >= static_cast<int>(ropeMaterials->size())) return kNone;
    return (*ropeMaterials)[static_cast<size_t>(skin)].materials;
}

}  // namespace game
