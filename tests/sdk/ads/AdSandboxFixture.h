/*
 * Clears process-wide state, builds an engine, configures the sandbox with short latencies and
 * listens to each advert format, so that events pile up in `seen` in the order they arrive. Tests
 * move time with Run and Frame, and ask Count and Last what happened. Init has to come before any
 * load that is meant to succeed.
 */
#pragma once
// A fresh engine and ad sandbox per test, with every advert event recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppPause.h"
#include "engine/core/Connectivity.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Screen.h"
#include "sdk/ads/AdSandbox.h"

namespace ads_test {

struct Seen {
    sdk::AdFormat format;
    sdk::AdEvent event;
};

struct AdSandboxFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> engine;
    std::vector<Seen> seen;
    std::vector<std::string> adLog;  // event-log names of kind "ad"

    // A test may call TearDown and SetUp itself to start over midway, so the records are cleared
    // here as well.
    void SetUp() override {
        seen.clear();
        adLog.clear();
        engine::Debug::SetConsole(false);
        engine::AppPause::Notify(false);
        engine::ProcessState::Reset();
        engine = std::make_unique<engine::Engine>();
        engine->Log().SetObserver([this](const std::string& kind, const std::string& name) {
            if (kind == "ad") adLog.push_back(name);
        });
        engine::Screen::SetSize(540, 960);
        sdk::AdSandboxSettings s = sdk::DefaultAdSandboxSettings();
        // Short and fixed, so the tests can wait 0.2 s for start-up and 0.6 s for a load with some
        // room to spare.
        s.initLatency = 0.1;
        for (auto& f : s.formats) f.loadLatency = 0.5;
        Configure(s);
        // `i` is captured by value because the listeners outlive the loop. Tests call Configure
        // again later and still count on these listeners.
        for (int i = 0; i < sdk::kAdFormatCount; ++i)
            Ads().AddListener(sdk::AdFormat(i), [this, i](const sdk::AdEvent& e) {
                seen.push_back({sdk::AdFormat(i), e});
            });
    }
    void TearDown() override {
        // Process state is reset while the engine still exists. The pause flag is put back last,
        // so a test that stopped while paused does not freeze the next one.
        engine::ProcessState::Reset();
        engine.reset();
        engine::AppPause::Notify(false);
    }
    sdk::AdSandbox& Ads() { return sdk::AdSandbox::Instance(); }
    void Configure(const sdk::AdSandboxSettings& s) { Ads().Configure(s); }
    void Run(double seconds) { engine->Run(seconds, 1.0f / 60.0f); }
    void Frame() { engine->Step(1.0f / 60.0f); }
    void Init() {
        Ads().SetSdkKey("key");
        Ads().Initialize();
        Run(0.2);
        // A failed ASSERT leaves only Init; the calling test carries on.
        ASSERT_TRUE(Ads().IsInitialized());
    }
    // An empty unit counts the events of all units.
    int Count(sdk::AdEventKind kind, const std::string& unit = "") const {
        int n = 0;
        for (const Seen& s : seen) n += s.event.kind == kind && (unit.empty() || s.event.adUnitId == unit);
        return n;
    }
    // Searches from the newest event back and gives null if there is none. The pointer goes into
    // `seen`, so it is good only until the next event is recorded.
    const sdk::AdEvent* Last(sdk::AdEventKind kind) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->event.kind == kind) return &it->event;
        return nullptr;
    }
    // A press and a release at a window pixel, one frame each.
    void Tap(engine::Vec2 p) {
        engine::Input::PointerDown(p);
        Frame();
        engine::Input::BeginFrame();
        engine::Input::PointerUp(p);
        Frame();
        engine::Input::BeginFrame();
    }
};

}  // namespace ads_test
