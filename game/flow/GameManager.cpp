/*
 * Takes a level from loading to its end menu and changes scenes. LoadLevel reads the current level
 * from the profile, looks up its prefab in the remote level map, and only then recycles the old
 * level and spawns the new one into currentLevel. OnWin and OnLose open their menus from the
 * interstitial's callback, or directly when there is no bridge. LoadScene hands the fade a
 * callback that starts the LoadAsyncGame coroutine.
 */
#include "game/flow/GameManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/DragTutorial.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/UIManager.h"

namespace game {

// The cast gives null when the registered host is not a GameManager.
GameManager* GameManager::Instance() { return dynamic_cast<GameManager*>(LevelHost::Instance()); }
GameManager* GameManager::Existing() { return dynamic_cast<GameManager*>(LevelHost::Existing()); }

void GameManager::Awake() {
    RegisterOrRemove();
    // Each catalogue is loaded from its default path only if its field is still empty, so a value
    // set beforehand is kept.
    if (!data) data = engine::Resources::Load<ShopSkinCatalogue>(kSkinCataloguePath);
    if (!dataDecor) dataDecor = engine::Resources::Load<ItemDecorCatalogue>(kDecorCataloguePath);
    if (!ropeMaterials) ropeMaterials = engine::Resources::Load<std::vector<RopeMaterial>>(kRopeMaterialsPath);
}

void GameManager::Start() { SoundManager::InitInstance(&transform()); }

engine::GameObject* GameManager::LoadLevel() {
    UserConfig& profile = UserConfig::Instance();
    const int level = profile.CurLevel();
    RemoteConfig* remote = RemoteConfig::Instance();
    // A map nobody parsed yet (a run that starts straight in the game scene) is
    // parsed now rather than indexed empty.
    if (!remote->levelConfig) remote->LoadLevelData();
    const auto* map = remote->levelConfig.get();
    // A map that is still missing counts as zero rows, so any level then fails the range check and
    // the map is not dereferenced.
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
    engine::Engine::Current().Events().Emit(EventVariables::LoadLevel);
    // Levels count from 1 and rows from 0, so level 5 reads row 4. The row's prefab number, not
    // the level number, names the template: prefab 12 gives "Levels/Level12".
    const int prefab = map->levels[static_cast<size_t>(level - 1)].prefab;
    RecycleLevel();
    engine::GameObject* spawned = InstantiateTemplate("Levels/Level" + std::to_string(prefab));
    // Assigned even when spawning failed, so currentLevel is then null; the tutorial is skipped
    // and the log entry says loaded is false.
    currentLevel = spawned;
    if (spawned && DragTutorial::Wanted(profile)) DragTutorial::Attach(*spawned);
    engine::Engine::Current().Log().Write("level", "Levels/Level" + std::to_string(prefab),
                                          {{"level", level}, {"loaded", spawned != nullptr}});
    return spawned;
}

// The menu must open on both paths, or the player would be left in a finished level with no way
// on.
void GameManager::OnWin() {
    if (MarlowBridge* bridge = MarlowBridge::Get()) {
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

void GameManager::LoadScene(int id, engine::CallbackList evt) {
    // The fade may call back after this manager is gone. The Ref detects that, and then neither
    // the load nor `evt` runs.
    engine::Ref<GameManager> self(this);
    FadeMenu::Instance()->Fade([self, id, evt = std::move(evt)] {
        GameManager* gm = self.Live();
        if (!gm) return;
        // StartCoroutine does not wait for the load to finish, so `evt` runs once loading has been
        // started, not once the new scene is ready.
        gm->StartCoroutine(gm->LoadAsyncGame(id));
        evt.Invoke();
    });
}

engine::Routine GameManager::LoadAsyncGame(int scene) {
    auto load = engine::Engine::Current().Scenes().LoadSceneAsync(scene);
    // Holding activation back splits the load in two: the scene is first read up to 0.9, then the
    // loop allows activation and keeps waiting until the load is done.
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        // A held-back load stops at exactly 0.9.
        if (load->Progress() == 0.9f) load->SetAllowSceneActivation(true);
        // Gives the frame back so that the load can advance; without it the loop would block the
        // game.
        co_await engine::NextFrame();
    }
}

void GameManager::RegisterType() {
    using engine::TypeRegistry;
    // The method names registered here are how OnWin and OnLose are found when they are run by
    // name, so renaming one means changing its string and each place that uses it.
    TypeRegistry::Register<GameManager>("GameManager")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &GameManager::canDestroyOnLoad)
        .Field("canControl", &GameManager::canControl)
        .Field("currentLevel", &GameManager::currentLevel)
        .Field("layerBlockRope", &GameManager::layerBlockRope)
        .Field("layerCharacter", &GameManager::layerCharacter)
        .Field("layerBomb", &GameManager::layerBomb)
        .Field("data", &GameManager::data)
        .Field("dataDecor", &GameManager::dataDecor)
        .Field("ropeMaterials", &GameManager::ropeMaterials)
        .Field("startTime", &GameManager::startTime)
        .Field("eMode", &GameManager::eMode)
        .Method("RecycleLevel", &GameManager::RecycleLevel)
        .Method("HideLevel", &GameManager::HideLevel)
        .Method("EndGame", &GameManager::EndGame)
        .Method("OnWin", &GameManager::OnWin)
        .Method("OnLose", &GameManager::OnLose);
}

}  // namespace game
