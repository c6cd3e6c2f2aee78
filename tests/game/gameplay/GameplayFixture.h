#pragma once
// Plays gameplay fixtures headless at a fixed frame of 0.02 s (one physics step a
// frame), with scripted presses and drags through engine::Input, and records what
// happened as "kind:name" lines: game events ("event:EndGame=false"), log lines
// ("log:Win"), menus ("menu:LoseMenu") and the sounds gameplay asked for
// ("sound:Lick", "medium:Pause").
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/core/EventVariables.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTypes.h"
#include "game/gameplay/CloudContainer.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/GameplayHooks.h"
#include "game/gameplay/GameplaySound.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"

namespace gameplay_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class GameplayTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        engine::ProcessState::Reset();
        engine::Debug::SetConsole(false);
        engine::Resources::SetRoot(SNOUT_SOURCE_DIR "/tests/game/gameplay/fixtures");
        game::RegisterGameTypes();
        engine::EngineSettings s = engine::DefaultEngineSettings();
        s.fixedDeltaTime = kDt;
        engine_ = std::make_unique<engine::Engine>(s);
        engine_->Log().SetObserver([this](const std::string& kind, const std::string& name) {
            if (kind == "event" && name == game::EventVariables::EndGame) {
                lines.push_back("event:EndGame=" + std::string(engine_->Events().GetBool(name) ? "true" : "false"));
            } else if (kind == "event" || kind == "log" || kind == "menu") {
                lines.push_back(kind + ":" + name);
            }
        });
        game::GameplaySound::SetObserver([this](const std::string& op, const std::string& name) {
            if (op == "Play")
                lines.push_back("sound:" + name);
            else if (op == "PlayMedium")
                lines.push_back("medium:Play:" + name);
            else
                lines.push_back("medium:" + op.substr(0, op.size() - 6));  // "Pause", "Unpause", "Stop"
        });
        // The managers of the game scene exist before the level.
        gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        game::RemoteConfig::Instance();
        GameObject::Create("CloudContainer")->AddComponent<game::CloudContainer>();
        gm->layerBlockRope = engine::LayerMask::Of(engine::Layers::NameToLayer("Wall"));
        gm->layerCharacter = engine::LayerMask::Of(engine::Layers::NameToLayer("Character"));
        gm->layerBomb = engine::LayerMask::Of(engine::Layers::NameToLayer("Bomb"));
        gm->canControl = true;
    }

    void TearDown() override {
        engine_->Log().SetObserver(nullptr);
        engine_.reset();
        engine::ProcessState::Reset();
    }

    // A fixture level or prop by resource path, at the scene root.
    GameObject* Load(const std::string& path, Vec3 at = {}) {
        std::string why;
        auto prefab = engine::Resources::Load<engine::Prefab>(path, why);
        EXPECT_TRUE(prefab) << path << ": " << why;
        if (!prefab) return nullptr;
        return prefab->Instantiate(nullptr, at, engine::Quat::Identity());
    }
    GameObject* LoadLevel(const std::string& path) {
        GameObject* level = Load(path);
        gm->currentLevel = level;
        return level;
    }
    GameObject* Prop(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        auto prefab = engine::Resources::Load<engine::Prefab>("Props/" + name);
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        return prefab->Instantiate(parent ? &parent->transform() : nullptr, Vec3(at, 0), engine::Quat::Identity());
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(kDt);
            engine::Input::BeginFrame();
        }
    }
    static Vec2 Screen(Vec2 world) {
        if (engine::Camera* cam = engine::Camera::Main()) return cam->WorldToScreenPoint(Vec3(world, 0)).XY();
        return world;  // no camera: the dog reads screen units as world units
    }
    void Press(Vec2 world) {
        engine::Input::PointerDown(Screen(world));
        Frame();
    }
    void MoveTo(Vec2 world) {
        engine::Input::PointerMove(Screen(world));
        Frame();
    }
    void Release() {
        engine::Input::PointerUp(engine::Input::MousePosition());
        Frame();
    }
    // Press at the dog and drag right: the nose leaves the mouth toward the right.
    void StartStretchRight() {
        Press({0, 0});
        MoveTo({0.5f, 0});
    }

    game::DogController* Dog() const { return GameObject::FindObjectOfType<game::DogController>(true); }

    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Position of the first `line` at or after `from`; -1 when absent.
    int IndexOf(const std::string& line, int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
            if (lines[i] == line) return static_cast<int>(i);
        return -1;
    }
    // The lines from the first `first` on that are in `wanted`, in order.
    std::vector<std::string> Only(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (std::find(wanted.begin(), wanted.end(), l) != wanted.end()) out.push_back(l);
        return out;
    }

    std::unique_ptr<engine::Engine> engine_;
    game::GameManager* gm = nullptr;
    std::vector<std::string> lines;
};

}  // namespace gameplay_test
