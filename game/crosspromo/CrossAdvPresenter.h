#pragma once
// What the four presenters share: they listen to the client's outcome events (acting
// only on their own), ask for a campaign on their first frame, and keep asking with a
// growing cooldown (about 3, 6, 12, 21, 33 s after the first frame) until one shows.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/crosspromo/ICrossAdPresenter.h"

namespace game {

class CrossAdvPresenter : public engine::Component, public ICrossAdPresenter {
public:
    bool ShowSuccess = false;

    static void RegisterType();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the client's show routine for this presenter (nothing without a client).
    virtual void RequestShow() = 0;
    // How many show requests this presenter has made.
    int Requests() const { return requests_; }

protected:
    virtual void OnShown() {}
    virtual void OnFailed() {}
    void CountRequest() { ++requests_; }

private:
    engine::Routine TryToShow();
    int successToken_ = 0, failedToken_ = 0;
    int requests_ = 0;
};

}  // namespace game
