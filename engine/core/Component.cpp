/*
 * Forwards a component's requests to the engine and its scheduler, checking the component's state
 * where it matters. Enabling uses two flags: enabled_ is what was asked for, live_ is what the
 * engine has carried out, and the engine is called only when they differ on an awoken component of
 * an active object.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/internal/Scheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // enabled_ is already stored, so on an inactive or unawoken component the setting is kept and
    // only the hooks are left out.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || !awoken_ || IsDestroying()) return;
    Engine& e = Engine::Current();
    // EnableComponent does not check for itself: called on a live component, it would put it in
    // the hook lists twice.
    if (enabled && !live_) e.EnableComponent(*this);
    if (!enabled && live_) e.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return live_ && gameObject_ && gameObject_->ActiveInHierarchy(); }

void Component::Invoke(const std::string& method, float delay) {
    Engine& e = Engine::Current();
    // A negative delay counts as 0: at game time 5, a delay of 2 is due at 7 and a delay of -1 at
    // 5.
    e.GetScheduler().Invoke(*this, method, e.GameTime() + (delay > 0 ? delay : 0), -1.0f);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    if (rate <= 0) {
        Debug::LogError("InvokeRepeating " + method + ": the rate must be positive");
        return;
    }
    Engine& e = Engine::Current();
    e.GetScheduler().Invoke(*this, method, e.GameTime() + (delay > 0 ? delay : 0), rate);
}

// A pointer to the name limits the cancel to that method; the overload below passes null to name
// none.
void Component::CancelInvoke(const std::string& method) { Engine::Current().GetScheduler().Cancel(*this, &method); }
void Component::CancelInvoke() { Engine::Current().GetScheduler().Cancel(*this, nullptr); }
bool Component::IsInvoking(const std::string& method) const {
    return Engine::Current().GetScheduler().IsInvoking(*this, &method);
}
bool Component::IsInvoking() const { return Engine::Current().GetScheduler().IsInvoking(*this, nullptr); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || IsDestroying()) {
        Debug::LogError("StartCoroutine on " + (gameObject_ ? gameObject_->Name() : std::string("?")) +
                        ": the object is inactive or destroyed");
        return {};
    }
    return Engine::Current().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().GetScheduler().Stop(handle); }
void Component::StopAllCoroutines() { Engine::Current().GetScheduler().StopAll(*this); }

}  // namespace engine
