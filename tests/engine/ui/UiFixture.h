#pragma once
// A small interface scene built in code: an engine, a 540 x 960 screen and helpers to
// make canvases and elements, press and drag through engine::Input.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;

struct UiFixture : ::testing::Test {
    Engine engine;
    float dt = 1.0f / 60.0f;

    UiFixture() {
        ProcessState::Reset();
        Screen::SetSize(540, 960);
    }
    ~UiFixture() override { ProcessState::Reset(); }

    static RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(&go->transform()); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        UISystem::Get().UpdateCanvases();
        return c;
    }
    // An element centred at `centre` (reference units from the parent's centre).
    GameObject* MakeBox(const std::string& name, Transform* parent, Vec2 centre, Vec2 size, bool image = true) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        RectTransform* rt = RT(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        if (image) go->AddComponent<Image>();
        return go;
    }
    // Screen point (y down) of a canvas point given from the screen centre, y up.
    static Vec2 Screen(Vec2 fromCentre) { return {270 + fromCentre.x, 480 - fromCentre.y}; }

    void Frame() {
        engine.Step(dt);
        Input::BeginFrame();
    }
    void Press(Vec2 screen) {
        Input::PointerMove(screen);
        Input::PointerDown(screen, 0);
        Frame();
    }
    void MoveTo(Vec2 screen) {
        Input::PointerMove(screen);
        Frame();
    }
    void Release(Vec2 screen) {
        Input::PointerUp(screen, 0);
        Frame();
    }
};

}  // namespace uitest
