/*
 * Runs one layout pass from a root downwards. Apply resizes an object by its fitter, lets its
 * group place the children, then goes into them, so a child is laid out inside the rectangle its
 * parent has just given it. LayoutContext answers size questions ahead of that walk: Preferred
 * recurses through nested groups to their contents before those have been visited, and keeps its
 * answers for the life of the context.
 */
#include "engine/ui/internal/LayoutRebuilder.h"

#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/KnownTypeCast.h"
#include "engine/ui/internal/LayoutDrivers.h"

namespace engine {

namespace {
// The first enabled T of the object. Layout runs over the whole tree every frame: no
// list is made, a final T takes one type comparison and a base one a look-up by type.
template <class T>
T* Enabled(const GameObject& go) {
    for (const auto& c : go.Components()) {
        if (c->IsDestroying()) continue;
        if (T* t = KnownTypeCast<T>(c.get()); t && t->Enabled()) return t;
    }
    return nullptr;
}
}  // namespace

Vec2 LayoutContext::Preferred(RectTransform& rt) {
    auto it = preferred_.find(&rt);
    if (it != preferred_.end()) return it->second;
    GameObject& go = rt.gameObject();
    Vec2 p{0, 0};
    if (auto* g = Enabled<LayoutGroup>(go)) {
        p = g->ComputePreferred(*this);
    } else {
        for (const auto& c : go.Components()) {
            auto* gr = c->IsDestroying() ? nullptr : KnownTypeCast<Graphic>(c.get());
            if (!gr || !gr->Enabled()) continue;
            Vec2 s = gr->PreferredSize();
            // The first graphic with a size of its own wins; with none, the preference stays 0 by
            // 0.
            if (s.x >= 0 && s.y >= 0) {
                p = s;
                break;
            }
        }
    }
    // Set per axis over whatever was measured: 80 by -1 on a 120 by 40 text gives 80 by 40.
    if (auto* le = Enabled<LayoutElement>(go)) {
        if (le->preferredWidth >= 0) p.x = le->preferredWidth;
        if (le->preferredHeight >= 0) p.y = le->preferredHeight;
    }
    // The answer stands for the rest of the pass, even if the rectangle is resized later on.
    preferred_[&rt] = p;
    return p;
}

Vec2 LayoutContext::Minimum(RectTransform& rt) {
    // Without a minimum of its own an axis falls back to the preferred size.
    Vec2 m = Preferred(rt);
    if (auto* le = Enabled<LayoutElement>(rt.gameObject())) {
        if (le->minWidth >= 0) m.x = le->minWidth;
        if (le->minHeight >= 0) m.y = le->minHeight;
    }
    return m;
}

Vec2 LayoutContext::Effective(RectTransform& rt) {
    // A parent measures its children before their own fitters have run, so the size a fitter is
    // going to set is worked out here and not read from the rectangle.
    Vec2 s = rt.Size();
    if (auto* f = Enabled<ContentSizeFitter>(rt.gameObject())) {
        using M = ContentSizeFitter::FitMode;
        if (f->horizontalFit != M::Unconstrained)
            s.x = f->horizontalFit == M::PreferredSize ? Preferred(rt).x : Minimum(rt).x;
        if (f->verticalFit != M::Unconstrained)
            s.y = f->verticalFit == M::PreferredSize ? Preferred(rt).y : Minimum(rt).y;
    }
    return s;
}

static void Apply(LayoutContext& ctx, GameObject& go) {
    if (!go.ActiveSelf()) return;
    if (auto* rt = ComponentCast<RectTransform>(&go.transform())) {
        if (auto* f = Enabled<ContentSizeFitter>(go)) {
            using M = ContentSizeFitter::FitMode;
            Vec2 want = ctx.Effective(*rt);
            if (f->horizontalFit != M::Unconstrained && std::fabs(want.x - rt->Size().x) > 1e-4f)
                rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
            if (f->verticalFit != M::Unconstrained && std::fabs(want.y - rt->Size().y) > 1e-4f)
                rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
        }
        // Comes after the fitter, since SetLayout reads the rectangle's size.
        if (auto* g = Enabled<LayoutGroup>(go)) g->SetLayout(ctx);
    }
    for (Transform* c : go.transform().Children()) Apply(ctx, c->gameObject());
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    // Without an active group or fitter under it the pass would change nothing.
    if (!LayoutDrivers::AnyActiveUnder(root)) return;
    LayoutContext ctx;
    Apply(ctx, root.gameObject());
}

}  // namespace engine
