#pragma once
// Base of every menu: stretches over its parent on its first frame, comes to the front
// when shown, and is kept for the next showing (canCache) or destroyed when hidden.
// Showing and hiding are written to the event log as kind "menu".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIMenu : public engine::Component {
public:
    static void RegisterType();
    bool canCache = true;
    engine::Ref<engine::RectTransform> rect;

    void Start() override;
    void OnDisable() override;
    virtual void Show();
    virtual void Hide();
    // Escape or the phone's back key reached this menu, the topmost open one that has
    // not passed it on. Do what the menu's own close, back or home control does and
    // return true; false passes the request to the menu below (the default: a menu
    // that says nothing about back ignores it).
    virtual bool OnBack() { return false; }

    // The name menus are logged under: the registered type name.
    std::string MenuName() const;

private:
    bool shownLogged_ = false;
};

}  // namespace game
