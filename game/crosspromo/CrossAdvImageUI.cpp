/*
 * Asks the client for a new campaign picture on a repeating countdown and shows or hides its
 * canvas group by the outcome. The client fills the image, texts and button before it raises
 * success.
 */
#include "game/crosspromo/CrossAdvImageUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/crosspromo/CrossAdv.h"
#include "game/crosspromo/PresenterLook.h"

namespace game {

void CrossAdvImageUI::RegisterType() {
    engine::TypeRegistry::Register<CrossAdvImageUI>("CrossAdvImageUI")
        .Base<CrossAdvPresenter>()
        .Field("img_Target", &CrossAdvImageUI::img_Target)
        .Field("txt_Button", &CrossAdvImageUI::txt_Button)
        .Field("txt_Name", &CrossAdvImageUI::txt_Name)
        .Field("curcool", &CrossAdvImageUI::curcool);
}

engine::Button* CrossAdvImageUI::btn_AdClick() const { return GetComponent<engine::Button>(); }
engine::CanvasGroup* CrossAdvImageUI::can_show() const { return GetComponent<engine::CanvasGroup>(); }

void CrossAdvImageUI::Awake() {
    RequireComponent<engine::Button>(gameObject());
    RequireComponent<engine::CanvasGroup>(gameObject());
    CrossAdvPresenter::Awake();
    // Starts hidden, so the empty widgets are not seen before a campaign fills them.
    SetVisible(can_show(), false);
}

void CrossAdvImageUI::Update() {
    curcool -= engine::Time::DeltaTime();
    if (curcool <= 0) {
        // Set to 3, not increased by 3, so time overshot by a long frame is dropped instead of
        // causing requests in quick succession.
        curcool = 3;
        RequestShow();
    }
}

void CrossAdvImageUI::RequestShow() {
    CountRequest();
    if (CrossAdv* client = CrossAdv::Instance()) client->ShowImage(this);
}

void CrossAdvImageUI::OnShown() { SetVisible(can_show(), true); }
// A campaign without pictures raises neither event, so the visibility then stays as it was.
void CrossAdvImageUI::OnFailed() { SetVisible(can_show(), false); }

}  // namespace game
