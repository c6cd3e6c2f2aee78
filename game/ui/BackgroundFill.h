#pragma once
// Fills what the camera sees around the 9:16 play area with the level's own
// background: a copy of the sprite of this object's renderer, enlarged to cover the
// whole view, a shade darker, drawn just behind it. The background itself keeps its
// authored size, so the play area looks the same in every window.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class BackgroundFill : public engine::Component {
public:
    static void RegisterType();
    // Tint of the surround (multiplied with the sprite).
    float shade = 0.62f;

    void Start() override;
    void LateUpdate() override;

    // The fill's copy, for tests.
    engine::SpriteRenderer* Fill() const { return fill_.Get(); }

private:
    engine::Ref<engine::SpriteRenderer> source_;
    engine::Ref<engine::SpriteRenderer> fill_;
};

}  // namespace game
