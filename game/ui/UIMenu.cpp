/*
 * Writes a menu's showing and its end to the event log as a pair: Show activates the object and
 * sets a flag, and OnDisable writes the closing line only if that flag is set.
 */
#include "game/ui/UIMenu.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIMenu::Start() {
    auto* r = engine::ComponentCast<engine::RectTransform>(&transform());
    rect = r;
    if (r) {
        r->SetOffsetMin({0, 0});
        r->SetOffsetMax({0, 0});
    }
}

std::string UIMenu::MenuName() const {
    // The object's own name stands in when the type was never registered.
    if (const engine::TypeInfo* info = engine::TypeRegistry::TypeOf(*this)) return info->name;
    return gameObject().Name();
}

void UIMenu::Show() {
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    shownLogged_ = true;
    engine::Engine::Current().Log().Write("menu", MenuName(), nlohmann::json{{"shown", true}});
}

// With canCache set this changes nothing, and the object stays active until something else
// deactivates it.
void UIMenu::Hide() {
    if (!canCache) engine::Object::Destroy(&gameObject());
}

void UIMenu::OnDisable() {
    // Every menu ends its showing by deactivating (or destroying) its object.
    if (!shownLogged_) return;
    // Cleared first, so one Show gives at most one closing line.
    shownLogged_ = false;
    // Disabling can happen when no engine is current, and then the line is dropped.
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        e->Log().Write("menu", MenuName(), nlohmann::json{{"shown", false}});
}

void UIMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<UIMenu>("UIMenu")
        .Base<engine::Component>()
        .Field("canCache", &UIMenu::canCache)
        .Field("rect", &UIMenu::rect)
        .Method("Show", &UIMenu::Show)
        .Method("Hide", &UIMenu::Hide);
}

}  // namespace game
