/*
 * Keeps the replaceable handlers in function-local statics and returns them by reference, so the
 * same accessor serves to call a handler and to install one. Each is built on first use, whatever
 * order static initialisers run in.
 */
#include "game/gameplay/GameplayHooks.h"

#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"
#include "game/profile/UserConfig.h"

namespace game {

namespace {
void DefaultGold(int amount, engine::Vec3) {
    UserConfig& profile = UserConfig::Instance();
    profile.SetCoin(profile.Coin() + amount);
    profile.SetTotalEarn(profile.TotalEarn() + amount);
}
float DefaultHalfWidth() {
    engine::Camera* cam = engine::Camera::Main();
    // Orthographic size is half the visible height: a size of 5 at an aspect of 0.5 gives a half
    // width of 2.5.
    return cam ? cam->OrthographicSize() * cam->Aspect() : 0.0f;
}
}  // namespace

std::function<void(int)>& GameplayHooks::SetBackground() {
    // Starts empty, so callers must test it before calling.
    static std::function<void(int)> fn;
    return fn;
}

std::function<void(int, engine::Vec3)>& GameplayHooks::AddGold() {
    static std::function<void(int, engine::Vec3)> fn = DefaultGold;
    return fn;
}

std::function<float()>& GameplayHooks::CameraHalfWidth() {
    static std::function<float()> fn = DefaultHalfWidth;
    return fn;
}

GameplayLinks& GameplayLinks::Connect() {
    static GameplayLinks links;
    return links;
}

// The handler in GameplayLinks is left as it is.
void GameplayHooks::Reset() {
    SetBackground() = nullptr;
    AddGold() = DefaultGold;
    CameraHalfWidth() = DefaultHalfWidth;
}

}  // namespace game

namespace {
[[maybe_unused]] const bool kGameplayHooksOwned =
    engine::ProcessState::Own("gameplay hooks", [] { game::GameplayHooks::Reset(); });
}  // namespace
