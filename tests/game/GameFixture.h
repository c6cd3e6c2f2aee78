/*
 * Sets up process state, settings, analytics and engine in a fixed order and takes them down again
 * after the test. In between, an observer on the engine's log fills logLines and eventLog, while
 * the analytics helpers read the records straight from the service singleton. A derived fixture
 * calls this SetUp before its own steps, since engine and analyticsFile are not ready earlier.
 */
#pragma once
// A fresh engine and fresh process state (ProcessState::Reset: memory preferences,
// profile, service stand-ins, input, screen...) per test;
// debug lines and analytics records are collected for checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Preferences.h"
#include "game/flow/GameTypes.h"
#include "game/profile/LocalDateTime.h"
#include "game/profile/UserConfig.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MarlowBridge.h"
#include "game/services/ServiceSettings.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

namespace testing_support {

struct GameFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> logLines;
    std::vector<std::pair<std::string, std::string>> eventLog;  // kind, name
    std::filesystem::path analyticsFile;

    void SetUp() override {
        // Marks the service settings as read, so no manager loads the shipped file (and
        // its network check) behind the test's back.
        engine::ProcessState::Reset();
        game::ServiceSettings().Apply();
        // Process id and test name keep tests that run at the same time from sharing a store.
        analyticsFile = std::filesystem::temp_directory_path() /
                        ("snout-game-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        std::filesystem::remove(analyticsFile);
        sdk::AnalyticsSettings a = sdk::DefaultAnalyticsSettings();
        a.storeFile = analyticsFile;
        // Answers then arrive without another thread, so tests need not wait in real time; a test
        // that wants the thread turns it on again.
        a.answerOnWorkerThread = false;
        // Comes after Apply(), so that these analytics settings are the ones that hold.
        sdk::AnalyticsService::Instance().Configure(a);
        engine::Resources::SetRoot(std::filesystem::path(SNOUT_SOURCE_DIR) / "assets");
        engine::Debug::SetConsole(false);
        engine = std::make_unique<engine::Engine>();
        engine->Log().SetObserver([this](const std::string& kind, const std::string& name) {
            // Debug lines are kept twice: alone for Logged(), and among the other kinds in
            // eventLog, where their order against those can be checked.
            if (kind == "log") logLines.push_back(name);
            eventLog.emplace_back(kind, name);
        });
        game::RegisterGameTypes();
    }
    void TearDown() override {
        // Goes first, while the vectors its observer writes to and the process state still exist.
        engine.reset();
        engine::ProcessState::Reset();
        std::filesystem::remove(analyticsFile);
    }

    // Matches a whole line, not a part of one.
    bool Logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
    // Gives logLines.size() for a line that is not there, which sorts it after every real one;
    // check with Logged() before comparing positions.
    size_t LogIndex(const std::string& line) const {
        return static_cast<size_t>(std::find(logLines.begin(), logLines.end(), line) - logLines.begin());
    }

    // The facade and the analytics manager on one object, as the scene holds them.
    game::MarlowBridge* MakeServices() {
        auto* go = engine::GameObject::Create("Services");
        auto* analytics = go->AddComponent<game::AnalyticsManager>();
        auto* bridge = go->AddComponent<game::MarlowBridge>();
        bridge->analytics = analytics;
        return bridge;
    }

    // Refers to the service's own list, so it shows later records too and must not be kept across
    // a reset of the service.
    const std::vector<sdk::AnalyticsService::Record>& Records() const {
        return sdk::AnalyticsService::Instance().Records();
    }
    // Keeps the order of logging and leaves out user properties, so positions here can differ from
    // those in Records().
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (auto& r : Records())
            if (r.kind == "analytics") out.push_back(r.name);
        return out;
    }
    std::vector<std::pair<std::string, std::string>> Properties() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& r : Records())
            if (r.kind == "property") out.emplace_back(r.name, r.value);
        return out;
    }
};

}  // namespace testing_support
