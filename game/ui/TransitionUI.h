#pragma once
// Drives the cover's animator: "FadeIn" covers the screen and calls EndFadeIn from an
// animation event once nothing of the screen shows; "FadeOut" uncovers it.
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class TransitionUI : public engine::Component {
public:
    static void RegisterType();
    engine::Ref<engine::Animator> anim;
    engine::CallbackList evt;

    void FadeIn(engine::CallbackList e);
    void FadeOut();
    // Called by the "FadeIn" animation when the cover is complete.
    void EndFadeIn();
};

}  // namespace game
