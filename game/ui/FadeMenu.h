#pragma once
// The full-screen transition every level change runs behind: the cover fades in,
// the caller's continuation runs once nothing shows, then the cover fades out.
#include <functional>
#include <utility>

#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace game {

class TransitionUI;

class FadeMenu : public Singleton<FadeMenu> {
public:
    // A scene without the cover still changes screens (Singleton.h).
    static constexpr bool kCreatedOnDemand = true;
    static void RegisterType();
    engine::Ref<engine::GameObject> blockObj;
    engine::Ref<TransitionUI> transitionUI;
    engine::Ref<engine::GameObject> fadeMenu;

    static constexpr float kCoverSeconds = 1.0f;
    static constexpr float kUncoverSeconds = 0.5f;

    void Fade(engine::CallbackList onCovered);
    void Fade(std::function<void()> onCovered) { Fade(engine::CallbackList(std::move(onCovered))); }

    // No device here has ASTC or a memory budget to ask about: desktop GPUs decode
    // neither, and the game ships no compressed textures.
    static bool SupportASTCFormat() { return false; }
    static bool IsLowMemoryDevice();

private:
    engine::Routine FadeRoutine(engine::CallbackList onCovered);
};

}  // namespace game
