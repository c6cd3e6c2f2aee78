/*
 * Stretches an element so that the edges lying on its parent's edge reach the matching edges of
 * the root canvas. The first pass with a parent and a root canvas stores the authored offsets.
 * Later passes start again from those stored values, so the stretch follows a changing window
 * without adding up.
 */
#include "game/ui/CoverScreen.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CoverScreen::Start() { Apply(); }

void CoverScreen::LateUpdate() { Apply(); }

void CoverScreen::Apply() {
    auto* rt = engine::ComponentCast<engine::RectTransform>(&transform());
    engine::RectTransform* parent = rt ? rt->ParentRectTransform() : nullptr;
    engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    engine::RectTransform* root = canvas ? canvas->RootCanvas()->Rect() : nullptr;
    // Leaving before read_ is set means the authored offsets are still untouched when a later
    // frame finds both rects.
    if (!parent || !root || root == rt) return;
    if (!read_) {
        // The edges authored flush with the parent's are the ones carried out.
        read_ = true;
        offsetMin_ = rt->OffsetMin();
        offsetMax_ = rt->OffsetMax();
        // An edge counts as flush when its anchor is on the parent's edge and its offset is zero
        // or points outward; an inset of 20 stays as authored.
        left_ = rt->AnchorMin().x == 0 && offsetMin_.x <= 0;
        bottom_ = rt->AnchorMin().y == 0 && offsetMin_.y <= 0;
        right_ = rt->AnchorMax().x == 1 && offsetMax_.x >= 0;
        top_ = rt->AnchorMax().y == 1 && offsetMax_.y >= 0;
    }
    // The root canvas's corners in the parent's space, against the parent's own rect.
    const auto corners = root->GetWorldCorners();
    engine::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const engine::Vec3& c : corners) {
        const engine::Vec3 p = parent->InverseTransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const engine::Rect pr = parent->GetRect();
    engine::Vec2 mn = offsetMin_, mx = offsetMax_;
    // With the parent spanning -400 to 400 and the root -500 to 500, a zero left offset becomes
    // -100 and the right one 100. The min and max keep an authored overhang that already reaches
    // further.
    if (left_) mn.x = std::min(offsetMin_.x, lo.x - pr.x);
    if (bottom_) mn.y = std::min(offsetMin_.y, lo.y - pr.y);
    if (right_) mx.x = std::max(offsetMax_.x, hi.x - (pr.x + pr.width));
    if (top_) mx.y = std::max(offsetMax_.y, hi.y - (pr.y + pr.height));
    // Sub-unit jitter would re-place the children every frame.
    auto near = [](engine::Vec2 a, engine::Vec2 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    };
    if (!near(rt->OffsetMin(), mn)) rt->SetOffsetMin(mn);
    if (!near(rt->OffsetMax(), mx)) rt->SetOffsetMax(mx);
}

void CoverScreen::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<CoverScreen>("CoverScreen").Base<engine::Component>();
}

}  // namespace game
