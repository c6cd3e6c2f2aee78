/*
 * Holds one callback from the start of the covering animation to its end: FadeIn stores it,
 * EndFadeIn runs it once, and FadeOut drops it if it has not run yet.
 */
#include "game/ui/TransitionUI.h"

#include "engine/core/TypeRegistry.h"
#include "engine/motion/Animator.h"

namespace game {

void TransitionUI::FadeIn(engine::CallbackList e) {
    evt = std::move(e);
    if (engine::Animator* a = anim.Get()) a->Play("FadeIn", 0, 0);
}

void TransitionUI::FadeOut() {
    evt.Clear();
    if (engine::Animator* a = anim.Get()) a->Play("FadeOut", 0, 0);
}

void TransitionUI::EndFadeIn() {
    // Empty after FadeOut or an earlier EndFadeIn, so a repeated animation event does nothing.
    if (evt.Empty()) return;
    // The callback may start another fade, which replaces evt.
    engine::CallbackList pending = std::move(evt);
    evt.Clear();
    pending.Invoke();
}

void TransitionUI::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<TransitionUI>("TransitionUI")
        .Base<engine::Component>()
        .Field("anim", &TransitionUI::anim)
        .Field("evt", &TransitionUI::evt)
        .Method("FadeOut", &TransitionUI::FadeOut)
        .Method("EndFadeIn", &TransitionUI::EndFadeIn);
}

}  // namespace game
