// Tweens of interface elements: rectangles, images and canvas groups.
#include "engine/motion/Tween.h"
#include "engine/motion/internal/ValueTween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Sprite renderers and graphics both carry a colour through GetColor/SetColor.
template <class T>
Tween TweenColor(T& target, Color to, float duration) {
    // T and Color are spelled out because BindTween's value type decides which ValueTween is
    // built; only the accessor types are deduced.
    return BindTween<T, Color>(
        target, [](T& x) { return x.GetColor(); }, [](T& x, Color c) { x.SetColor(c); }, to, duration);
}

template <class T>
Tween FadeColor(T& target, float toAlpha, float duration) {
    // The tweened value is a single float, so start and change are worked out for alpha alone.
    return BindTween<T, float>(
        target, [](T& x) { return x.GetColor().a; },
        [](T& x, float a) {
            // The colour is read again on every write, so r, g and b changed by other code during
            // the fade are kept.
            Color c = x.GetColor();
            c.a = a;
            x.SetColor(c);
        },
        toAlpha, duration);
}
}  // namespace

// Both axes are written each time, so an AnchorPosX or AnchorPosY tween running on the same
// rectangle is overwritten, or overwrites this one, depending on which is applied later.
Tween Tween::AnchorPos(RectTransform& t, Vec2 to, float duration) {
    return BindTween<RectTransform, Vec2>(
        t, [](RectTransform& x) { return x.AnchoredPosition(); },
        [](RectTransform& x, Vec2 v) { x.SetAnchoredPosition(v); }, to, duration);
}

Tween Tween::AnchorPosX(RectTransform& t, float to, float duration) {
    return BindTween<RectTransform, float>(
        t, [](RectTransform& x) { return x.AnchoredPosition().x; },
        [](RectTransform& x, float v) {
            // y is read at write time, not captured at the start, so an AnchorPosY tween can run
            // alongside. Going from x = 10 to 110, a t of 0.5 gives 10 + 100 * 0.5 = 60 and leaves
            // y as it is.
            x.SetAnchoredPosition({v, x.AnchoredPosition().y});
        },
        to, duration);
}

Tween Tween::AnchorPosY(RectTransform& t, float to, float duration) {
    return BindTween<RectTransform, float>(
        t, [](RectTransform& x) { return x.AnchoredPosition().y; },
        [](RectTransform& x, float v) {
            x.SetAnchoredPosition({x.AnchoredPosition().x, v});
        },
        to, duration);
}

Tween Tween::SizeDelta(RectTransform& t, Vec2 to, float duration) {
    return BindTween<RectTransform, Vec2>(
        t, [](RectTransform& x) { return x.SizeDelta(); }, [](RectTransform& x, Vec2 v) { x.SetSizeDelta(v); }, to,
        duration);
}

Tween Tween::Fade(SpriteRenderer& r, float toAlpha, float duration) { return FadeColor(r, toAlpha, duration); }
Tween Tween::Fade(Graphic& g, float toAlpha, float duration) { return FadeColor(g, toAlpha, duration); }

// A canvas group is read and written through Alpha and SetAlpha, not a colour, so it bypasses
// FadeColor.
Tween Tween::Fade(CanvasGroup& g, float toAlpha, float duration) {
    return BindTween<CanvasGroup, float>(
        g, [](CanvasGroup& x) { return x.Alpha(); }, [](CanvasGroup& x, float a) { x.SetAlpha(a); }, toAlpha, duration);
}

// Alpha is tweened along with r, g and b, so a Fade on the same target at the same time competes
// for that channel.
Tween Tween::ColorTo(SpriteRenderer& r, Color to, float duration) { return TweenColor(r, to, duration); }
Tween Tween::ColorTo(Graphic& g, Color to, float duration) { return TweenColor(g, to, duration); }

// In a relative tween toAmount is added to the start: 0.25 with toAmount 0.5 ends at 0.75. The
// amount is passed on without clamping here.
Tween Tween::Fill(Image& image, float toAmount, float duration) {
    return BindTween<Image, float>(
        image, [](Image& x) { return x.FillAmount(); }, [](Image& x, float v) { x.SetFillAmount(v); }, toAmount,
        duration);
}

}  // namespace engine
