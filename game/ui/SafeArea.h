#pragma once
// Keeps an interface container whole, centred and clear of the advert slot at the
// bottom of the window, whatever the window's size and aspect: the container becomes
// the part of its canvas above the slot (the banner's, or the MREC's while one shows),
// scaled down only as far as the 540 x 960 design needs to fit there. Children keep
// their anchors, so corner controls go to the corners and the rest keeps its place.
// Put it on the canvas's top-level containers (menus, coin counter, overlays); their
// own anchors and offsets are replaced.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class SafeArea : public engine::Component {
public:
    static void RegisterType();
    static constexpr float kDesignWidth = 540.0f;
    static constexpr float kDesignHeight = 960.0f;

    // Keep the banner's slot free even while no banner shows, so nothing moves when
    // one arrives. The start-up scene shows no adverts and leaves it off.
    bool reserveBanner = true;

    void Start() override;
    void LateUpdate() override;

    // Height in pixels kept free at the bottom of a `width` x `height` target.
    static float SlotPixels(int width, int height, float dpiScale, bool reserveBanner);
    // The container for a parent of `parent` canvas units, `slot` of them kept free
    // below: its size in its own units and the scale that fits the design.
    static void Fit(engine::Vec2 parent, float slot, engine::Vec2& size, float& scale);

private:
    void Apply();
};

}  // namespace game
