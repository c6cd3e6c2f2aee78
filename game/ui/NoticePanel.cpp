/*
 * Shows a message popup that closes in one of two ways, chosen by checkInternet. An ordinary
 * notice shrinks and switches itself off. A connection notice shrinks but stays active, polling
 * until the connection is back.
 */
#include "game/ui/NoticePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/PopupMotion.h"

namespace game {

namespace {
void HideMrecs() {
    if (MarlowBridge* b = MarlowBridge::Get()) b->HideMRECs(true);
}
}  // namespace

void NoticePanel::Show() {
    UIMenu::Show();
    // A recheck left from an earlier Hide would otherwise switch off the panel just shown.
    StopAllCoroutines();
    if (engine::GameObject* n = noInternetObj.Get()) {
        n->SetActive(checkInternet);
        if (checkInternet) {
            if (engine::GameObject* v = vfxNoInternet.Get()) v->SetActive(false);
        }
    }
    if (engine::Text* t = contentTxt.Get()) t->SetText(content);
    // The adverts wait for the dimmer to finish fading in.
    PopupMotion::FadeInDimmer(bg.Get()).OnComplete([] {
        if (MarlowBridge* m = MarlowBridge::Get()) m->ShowMRECs();
    });
    PopupMotion::PopIn(popup.Get(), 0.5f);
}

void NoticePanel::Hide() {
    UIMenu::Hide();
    engine::Ref<engine::GameObject> self(&gameObject());
    if (!checkInternet) {
        HideMrecs();
        if (engine::Image* b = bg.Get()) engine::Tween::Fade(*b, 0.0f, 0.1f).SetEase(engine::Ease::Linear);
        if (engine::Transform* p = popup.Get()) {
            engine::Tween::Scale(*p, 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([self] {
                // Switched off only after the shrink, so the animation can be seen.
                if (engine::GameObject* g = self.Live()) g->SetActive(false);
            });
        } else {
            gameObject().SetActive(false);
        }
        return;
    }
    // Copied so the callback can use it without going through this panel.
    engine::Ref<engine::GameObject> vfx = vfxNoInternet;
    if (engine::Transform* p = popup.Get()) {
        engine::Tween::Scale(*p, 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([vfx] {
            if (engine::GameObject* v = vfx.Live()) v->SetActive(true);
        });
    }
    StartCoroutine(RecheckRoutine());
}

// Tests before waiting, so a restored connection closes the panel without a pause; otherwise it
// looks again each second. The adverts stay up until then.
engine::Routine NoticePanel::RecheckRoutine() {
    while (UserConfig::Instance().HasTurnOffInternet()) co_await engine::WaitSeconds(1.0);
    HideMrecs();
    gameObject().SetActive(false);
}

bool NoticePanel::OnBack() {
    Hide();
    return true;
}

void NoticePanel::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<NoticePanel>("NoticePanel")
        .Base<UIMenu>()
        .Field("popup", &NoticePanel::popup)
        .Field("bg", &NoticePanel::bg)
        .Field("contentTxt", &NoticePanel::contentTxt)
        .Field("noInternetObj", &NoticePanel::noInternetObj)
        .Field("vfxNoInternet", &NoticePanel::vfxNoInternet)
        .Field("content", &NoticePanel::content)
        .Field("checkInternet", &NoticePanel::checkInternet);
}

}  // namespace game
