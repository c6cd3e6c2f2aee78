#pragma once
// Lets a backdrop (a dimmer, a screen's background, the room's floor) reach past its
// container to the window's edges: every edge of the element that sits on its
// parent's edge as authored is carried out to the matching edge of the root canvas.
// Containers kept clear of the advert slot (SafeArea) and fitted to the design leave
// strips at the sides or below; their backdrops still fill the window.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CoverScreen : public engine::Component {
public:
    static void RegisterType();
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
    bool read_ = false;
    bool left_ = false, right_ = false, bottom_ = false, top_ = false;
    engine::Vec2 offsetMin_, offsetMax_;
};

}  // namespace game
