#pragma once
// The game's two scenes in process: a fresh engine at a fixed 60 frames a second, the
// game's types, the shipped prefabs from assets/, the network switched by the same
// override the driver's "network" step sets. Every event-log line is kept with its
// game time and data, so tests can say when something happened, not only that it did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Connectivity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Screen.h"
#include "game/GameFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScenes.h"
#include "game/flow/GameTypes.h"
#include "game/remote/RemoteConfig.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"

namespace screens_test {

struct LogLine {
    double t = 0;
    std::string kind, name;
    nlohmann::json data;
};

// An object that is there and active.
inline bool On(const engine::Ref<engine::GameObject>& r) { return r.Live() && r.Live()->ActiveSelf(); }

struct ScreensFixture : testing_support::GameFixture {
    static constexpr float kDt = 1.0f / 60.0f;
    std::vector<LogLine> lines;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        // The game's layers and collision matrix, as the executable loads them.
        std::string physicsError;
        ASSERT_TRUE(engine::Physics2D::LoadSettings(
            (engine::Resources::Root() / "ProjectSettings" / "Physics.json").string(), &physicsError))
            << physicsError;
        // Silent, as headless runs are; sounds still reach the event log.
        engine::AudioSettings audio = engine::DefaultAudioSettings();
        audio.backend = engine::AudioBackendKind::Null;
        engine::AudioSystem::SetDefaultSettings(audio);
        game::GameScenes::Register(*engine);
        SetNetwork(true);
        lines.clear();
        engine->Log().SetObserver([this](const std::string& kind, const std::string& name) {
            if (kind == "log") logLines.push_back(name);
            eventLog.emplace_back(kind, name);
        });
        // The observer sees no data; a data-carrying copy of each line is kept through
        // the log's file.
        logFile = std::filesystem::temp_directory_path() /
                  ("snout-screens2-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        std::string error;
        ASSERT_TRUE(engine->Log().Open(logFile.string(), &error)) << error;
    }
    void TearDown() override {
        engine->Log().Close();
        std::filesystem::remove(logFile);
        GameFixture::TearDown();
    }

    static void SetNetwork(bool on) { engine::Connectivity::SetOverride(on); }

    double Now() const { return engine->GameTime(); }
    void Step() {
        engine->Step(kDt);
        engine::Input::BeginFrame();
    }
    void Run(double seconds) {
        const double end = Now() + seconds - kDt / 2;
        while (Now() < end) Step();
    }
    // Runs frames until `done` holds; false when `limit` seconds pass first.
    bool RunUntil(const std::function<bool()>& done, double limit) {
        const double end = Now() + limit;
        while (!done()) {
            if (Now() >= end) return false;
            Step();
        }
        return true;
    }

    // The start-up scene, as the game opens it.
    void OpenStartUp() {
        engine->Scenes().LoadScene(game::GameScenes::kStartUp);
        Step();
    }
    // The game scene with a profile and level map, as the start-up scene leaves them.
    void OpenGame() {
        game::UserConfig::Instance().Init();
        game::RemoteConfig::Instance()->LoadLevelData();
        engine->Scenes().LoadScene(game::GameScenes::kGame);
        Step();
        Step();
    }

    // Puts the daily bonus away unclaimed when it is up (a fresh profile's first day);
    // whether it was.
    static bool HideDailyBonus() {
        game::UIManager* ui = game::UIManager::Existing();
        game::UIMenu* d = ui ? ui->dailyBonusMenu.Live() : nullptr;
        if (!d || !d->gameObject().ActiveSelf()) return false;
        d->Hide();
        return true;
    }

    std::vector<LogLine> Lines() {
        std::vector<LogLine> out;
        std::ifstream in(logFile);
        std::string text;
        while (std::getline(in, text)) {
            if (text.empty()) continue;
            nlohmann::json j = nlohmann::json::parse(text);
            out.push_back(
                {j.value("t", 0.0), j.value("kind", ""), j.value("name", ""), j.value("data", nlohmann::json{})});
        }
        return out;
    }
    // Game time of the first line of `kind`/`name` (whose data holds `key` = `value`
    // when given) at or after `from`; negative when there is none.
    double When(const std::string& kind, const std::string& name, double from = 0, const std::string& key = {},
                const nlohmann::json& value = {}) {
        for (const LogLine& l : Lines()) {
            if (l.t + 1e-5 < from || l.kind != kind || l.name != name) continue;
            if (!key.empty() && (!l.data.is_object() || !l.data.contains(key) || l.data[key] != value)) continue;
            return l.t;
        }
        return -1;
    }
    int Count(const std::string& kind, const std::string& name, double from = 0) {
        int n = 0;
        for (const LogLine& l : Lines()) n += (l.t + 1e-5 >= from && l.kind == kind && l.name == name) ? 1 : 0;
        return n;
    }
    bool Shown(const std::string& menu) {
        bool shown = false;
        for (const LogLine& l : Lines())
            if (l.kind == "menu" && l.name == menu && l.data.is_object() && l.data.contains("shown"))
                shown = l.data["shown"].get<bool>();
        return shown;
    }

    // `path` below `root` (inactive objects too); null when a name is missing.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }

    std::filesystem::path logFile;
};

}  // namespace screens_test
