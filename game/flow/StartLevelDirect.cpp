#include "game/flow/StartLevelDirect.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/EventVariables.h"
#include "game/flow/GameManager.h"
#include "game/flow/MappedLevelStart.h"

namespace game {

namespace {
GameManager* Prepare() {
    // The dog reads the pointer through the main camera.
    if (!engine::Camera::Main()) {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    }
    // A level straight away runs without the game scene, so the manager is made here
    // when none exists.
    GameManager* gm = GameManager::Instance();
    if (!gm) gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // A manager made here (no game scene authored it) gets the game's own layers, so
    // walls stop the nose and bombs find enemies and bombs.
    if (gm->layerBlockRope.value == 0 && gm->layerCharacter.value == 0 && gm->layerBomb.value == 0) {
        gm->layerBlockRope = engine::Layers::GetMask({"Wall"});
        gm->layerCharacter = engine::Layers::GetMask({"Character"});
        gm->layerBomb = engine::Layers::GetMask({"Bomb"});
    }
    return gm;
}
}  // namespace

bool StartLevelDirect(engine::Engine& engine, int level, std::string& error) {
    (void)engine;
    GameManager* gm = Prepare();
    return StartMappedLevel(
        level, [gm] { return gm->LoadLevel(); }, error);
}

bool StartTemplateDirect(engine::Engine& engine, int templateNumber, std::string& error) {
    GameManager* gm = Prepare();
    const std::string path = "Levels/Level" + std::to_string(templateNumber);
    // The same steps as a level start, with the template named directly.
    gm->canControl = true;
    gm->startTime = static_cast<float>(engine::Time::Seconds());
    engine.Events().Emit(EventVariables::LoadLevel);
    gm->RecycleLevel();
    engine::GameObject* level = gm->InstantiateTemplate(path);
    gm->currentLevel = level;
    if (!level) {
        error = "template " + path + " cannot be loaded";
        return false;
    }
    engine.Log().Write("level", path, {{"template", templateNumber}, {"loaded", true}});
    return true;
}

}  // namespace game
