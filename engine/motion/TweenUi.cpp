// Tweens of interface elements: rectangles, images and canvas groups.
#include "engine/motion/Tween.h"
#include "engine/motion/ValueTween.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween Tween::AnchorPos(RectTransform& t, Vec2 to, float duration) {
    return BindTween<RectTransform, Vec2>(
        t, [](RectTransform& x) { return x.AnchoredPosition(); },
        [](RectTransform& x, Vec2 v) { x.SetAnchoredPosition(v); }, to, duration);
}

Tween Tween::AnchorPosX(RectTransform& t, float to, float duration) {
    return BindTween<RectTransform, float>(
        t, [](RectTransform& x) { return x.AnchoredPosition().x; },
        [](RectTransform& x, float v) { x.SetAnchoredPosition({v, x.AnchoredPosition().y}); }, to, duration);
}

Tween Tween::AnchorPosY(RectTransform& t, float to, float duration) {
    return BindTween<RectTransform, float>(
        t, [](RectTransform& x) { return x.AnchoredPosition().y; },
        [](RectTransform& x, float v) { x.SetAnchoredPosition({x.AnchoredPosition().x, v}); }, to, duration);
}

Tween Tween::SizeDelta(RectTransform& t, Vec2 to, float duration) {
    return BindTween<RectTransform, Vec2>(
        t, [](RectTransform& x) { return x.SizeDelta(); }, [](RectTransform& x, Vec2 v) { x.SetSizeDelta(v); }, to,
        duration);
}

}  // namespace engine
