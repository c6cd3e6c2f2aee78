/*
 * Subscribes a presenter to the client's shared outcome events, makes the first request and runs a
 * retry coroutine that ends once ShowSuccess is true. A subclass that overrides Awake must call
 * this one, or no outcome reaches it and the retries go on.
 */
#include "game/crosspromo/CrossAdvPresenter.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/crosspromo/CrossAdv.h"

namespace game {

void CrossAdvPresenter::RegisterType() {
    engine::TypeRegistry::Register<CrossAdvPresenter>("CrossAdvPresenter")
        .Base<engine::Component>()
        .Field("ShowSuccess", &CrossAdvPresenter::ShowSuccess);
}

void CrossAdvPresenter::Awake() {
    successToken_ = CrossAdv::OnShowAdsSuccess().Add([this](ICrossAdPresenter* p) {
        if (p != this) return;
        ShowSuccess = true;
        OnShown();
    });
    failedToken_ = CrossAdv::OnShowAdsFailed().Add([this](ICrossAdPresenter* p) {
        if (p == this) OnFailed();
    });
}

void CrossAdvPresenter::Start() {
    RequestShow();
    StartCoroutine(TryToShow());
}

void CrossAdvPresenter::OnDestroy() {
    // The listeners capture `this`, so they must be gone before the object is.
    CrossAdv::OnShowAdsSuccess().Remove(successToken_);
    CrossAdv::OnShowAdsFailed().Remove(failedToken_);
}

engine::Routine CrossAdvPresenter::TryToShow() {
    float cooldown = 3;
    int retries = 0;
    while (!ShowSuccess) {
        co_await engine::NextFrame();
        cooldown -= engine::Time::DeltaTime();
        if (cooldown < 0) {
            // Uses the count before it is raised, so the waits run 3, 3, 6, 9 seconds.
            cooldown = float(retries * 3 + 3);
            ++retries;
            RequestShow();
        }
    }
}

}  // namespace game
