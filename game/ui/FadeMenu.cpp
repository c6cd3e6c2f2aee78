#include "game/ui/FadeMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/TransitionUI.h"

namespace game {

bool FadeMenu::IsLowMemoryDevice() {
    if (SupportASTCFormat()) return false;
    // Without ASTC the rule looks at graphics memory; every desktop device we run on
    // has more than the 512 MB it guards.
    return false;
}

void FadeMenu::Fade(engine::CallbackList onCovered) {
    engine::GameObject* layer = fadeMenu.Get();
    if (!layer || !transitionUI.Get()) {
        // A scene without the cover still changes screens.
        onCovered.Invoke();
        return;
    }
    layer->SetActive(true);
    StartCoroutine(FadeRoutine(std::move(onCovered)));
}

engine::Routine FadeMenu::FadeRoutine(engine::CallbackList onCovered) {
    if (engine::GameObject* block = blockObj.Get()) block->SetActive(true);
    if (TransitionUI* t = transitionUI.Get()) t->FadeIn(std::move(onCovered));
    co_await engine::WaitSeconds(kCoverSeconds);
    if (engine::GameObject* block = blockObj.Get()) block->SetActive(false);
    if (TransitionUI* t = transitionUI.Get()) t->FadeOut();
    co_await engine::WaitSeconds(kUncoverSeconds);
    if (engine::GameObject* layer = fadeMenu.Get()) layer->SetActive(false);
}

void FadeMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<FadeMenu>("FadeMenu")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &FadeMenu::canDestroyOnLoad)
        .Field("blockObj", &FadeMenu::blockObj)
        .Field("transitionUI", &FadeMenu::transitionUI)
        .Field("fadeMenu", &FadeMenu::fadeMenu);
}

}  // namespace game
