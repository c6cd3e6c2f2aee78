/*
 * Ties a screen object's video player to the client and shows or hides the object by the outcome.
 * Awake hides it, the base class's events call OnShown or OnFailed, and the video's loop point
 * starts the next request.
 */
#include "game/crosspromo/CrossAdvVideoUI.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/video/VideoPlayer.h"
#include "game/crosspromo/CrossAdv.h"
#include "game/crosspromo/PresenterLook.h"

namespace game {

engine::Button* CrossAdvVideoUI::btn_AdClick() const { return GetComponent<engine::Button>(); }
void CrossAdvVideoUI::RegisterType() {
    engine::TypeRegistry::Register<CrossAdvVideoUI>("CrossAdvVideoUI").Base<CrossAdvPresenter>();
}

engine::VideoPlayer* CrossAdvVideoUI::player() const { return GetComponent<engine::VideoPlayer>(); }
engine::CanvasGroup* CrossAdvVideoUI::can_show() const { return GetComponent<engine::CanvasGroup>(); }

void CrossAdvVideoUI::Awake() {
    // The needed components are found or added first, because the lines below use the player and
    // the canvas group.
    RequireComponent<engine::Button>(gameObject());
    RequireComponent<engine::CanvasGroup>(gameObject());
    engine::VideoPlayer* v = RequireComponent<engine::VideoPlayer>(gameObject());
    CrossAdvPresenter::Awake();
    SetVisible(can_show(), false);
    v->AddPrepareCompleted([](engine::VideoPlayer& p) { p.Play(); });
    v->AddLoopPointReached([this](engine::VideoPlayer&) { RequestShow(); });
}

void CrossAdvVideoUI::RequestShow() {
    CountRequest();
    if (CrossAdv* client = CrossAdv::Instance()) client->ShowVideo(this);
}

void CrossAdvVideoUI::OnShown() { SetVisible(can_show(), true); }
// A failure on a later request also hides a presenter that was already visible.
void CrossAdvVideoUI::OnFailed() { SetVisible(can_show(), false); }

}  // namespace game
