/*
 * Builds the ad manager against an ad sandbox whose delays are short and whose adverts wait for
 * the test's answer. SetUp prepares the sandbox and the event log, and Start then creates the
 * services, so a test that needs other sandbox settings or remote values sets them between the
 * two. Nothing moves until Frame or Run steps the engine. What happened is read back from the
 * event log vectors and from the analytics and attribution records.
 */
#pragma once
// The game's services with the real ad manager on a fast ad sandbox: the facade, the
// analytics manager and MaxManager on one object, the network started.
#include <gmock/gmock.h>

#include "engine/app/AppPause.h"
#include "engine/core/Connectivity.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "game/GameFixture.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/AdsLoadingCover.h"
#include "game/services/MaxManager.h"
#include "sdk/ads/AdSandbox.h"
#include "sdk/attribution/AttributionService.h"

namespace ads_test {

struct AdsFixture : testing_support::GameFixture {
    game::MarlowBridge* bridge = nullptr;
    game::MaxManager* max = nullptr;
    std::vector<std::string> adLog;  // event-log names of kind "ad"

    void SetUp() override {
        GameFixture::SetUp();
        engine::AppPause::Notify(false);
        // Entries of every kind go to eventLog, while "log" and "ad" entries are also copied to
        // lists of their own.
        engine->Log().SetObserver([this](const std::string& kind, const std::string& name) {
            if (kind == "log") logLines.push_back(name);
            if (kind == "ad") adLog.push_back(name);
            eventLog.emplace_back(kind, name);
        });
        sdk::AdSandboxSettings s = sdk::DefaultAdSandboxSettings();
        s.initLatency = 0.05;
        // Start-up and a first load take about 0.05 + 0.2 = 0.25 s, so Run(0.5) in a test covers
        // both.
        for (auto& f : s.formats) f.loadLatency = 0.2;
        s.headlessCloseSeconds = 0;  // tests answer every advert themselves
        Sandbox(s);
        game::UserConfig::Instance().Init();
    }
    void TearDown() override {
        engine::AppPause::Notify(false);
        GameFixture::TearDown();
    }
    void Sandbox(const sdk::AdSandboxSettings& s) { sdk::AdSandbox::Instance().Configure(s); }
    sdk::AdSandbox& Ads() { return sdk::AdSandbox::Instance(); }
    // The services as a scene holds them; `launchesBefore` launches happened already.
    void Start(int launchesBefore = 0) {
        // Stored before the manager exists, because it counts this launch on top: Start(1) ends
        // with amountOpen at 2.
        engine::Preferences::SetInt("Amount_Open", launchesBefore);
        bridge = MakeServices();
        max = bridge->gameObject().AddComponent<game::MaxManager>();
        bridge->maxAds = max;
        Frame();
    }
    void Frame(float dt = 1.0f / 60.0f) { engine->Step(dt); }
    void Run(double seconds, float dt = 1.0f / 60.0f) {
        // The small tolerance keeps rounding from adding a frame. The loop ends on the first frame
        // at or past the end, so it can overshoot by a little under one step.
        const double end = engine->UnscaledTime() + seconds;
        while (engine->UnscaledTime() + 1e-9 < end) engine->Step(dt);
    }
    int AdLogCount(const std::string& name) const { return int(std::count(adLog.begin(), adLog.end(), name)); }
    int Events(const std::string& name) const {
        auto names = EventNames();
        return int(std::count(names.begin(), names.end(), name));
    }
    // Searches from the newest record back and gives null if there is none. The pointer leads into
    // the record list itself, so use it before more events are logged.
    const sdk::AnalyticsService::Record* LastEvent(const std::string& name) const {
        for (auto it = Records().rbegin(); it != Records().rend(); ++it)
            if (it->kind == "analytics" && it->name == name) return &*it;
        return nullptr;
    }
    std::vector<std::string> AttributionNames() const {
        std::vector<std::string> out;
        for (auto& r : sdk::AttributionService::Instance().Records()) out.push_back(r.name);
        return out;
    }
    static std::string Text(const sdk::AnalyticsParameter& p) {
        // A value that is not text gives "?", so a comparison fails in the test instead of
        // std::get throwing.
        return p.IsText() ? std::get<std::string>(p.value) : std::string("?");
    }
};

}  // namespace ads_test
