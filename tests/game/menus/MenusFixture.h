#pragma once
// The game fixture plus a 540 x 960 screen, a canvas, the menu types, the shipped
// layouts, and the facade with a recording ad manager.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/FakeAdManager.h"
#include "game/GameFixture.h"
#include "game/flow/GameTypes.h"
#include "sdk/review/ReviewService.h"

namespace testing_support {

struct MenusFixture : GameFixture {
    engine::Transform* canvas = nullptr;
    game::MarlowBridge* bridge = nullptr;
    FakeAdManager* ads = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        game::UserConfig::Instance().Init();
        engine::GameObject* c = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        c->AddComponent<engine::Canvas>();
        c->AddComponent<engine::CanvasScaler>();
        canvas = &c->transform();
        bridge = MakeServices();
        ads = bridge->gameObject().AddComponent<FakeAdManager>();
        bridge->maxAds = ads;
        Step();
    }
    void TearDown() override { GameFixture::TearDown(); }

    // A shipped layout under the canvas, as the menu manager places it.
    template <class T>
    T* Load(const std::string& path) {
        std::string error;
        auto prefab = engine::Resources::Load<engine::Prefab>(path, error);
        EXPECT_TRUE(prefab) << error;
        if (!prefab) return nullptr;
        engine::GameObject* go = prefab->Instantiate(canvas);
        T* menu = go->GetComponent<T>();
        EXPECT_NE(menu, nullptr) << path;
        return menu;
    }
    void Step(float dt = 1.0f / 60.0f) {
        engine->Step(dt);
        engine::Input::BeginFrame();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
    }
    // `path` below `root` (inactive objects too); null when a name is missing.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    std::vector<std::string> ReviewSteps() const {
        std::vector<std::string> out;
        for (auto& r : sdk::ReviewService::Instance().Records()) out.push_back(r.what + ":" + r.result);
        return out;
    }
};

}  // namespace testing_support
