/*
 * Holds what the layout groups share: choosing which children take part, and writing a child's
 * place on one axis from the left or top edge. The children come as bare pointers in the order of
 * the transform's own list.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return ComponentCast<RectTransform>(&transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().Children()) {
        GameObject& go = t->gameObject();
        if (!go.ActiveSelf() || go.IsDestroying()) continue;
        auto* rt = ComponentCast<RectTransform>(t);
        if (!rt) continue;
        bool ignored = false;
        // One enabled element that asks to be ignored is enough.
        for (auto* le : go.GetComponents<LayoutElement>())
            if (le->Enabled() && le->ignoreLayout) ignored = true;
        if (!ignored) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Skip no-op writes: each write re-places the child's own children.
    Vec2 aMin = child.AnchorMin(), aMax = child.AnchorMax();
    RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    float a = axis == 0 ? 0.0f : 1.0f;
    bool anchored = axis == 0 ? (aMin.x == a && aMax.x == a) : (aMin.y == a && aMax.y == a);
    if (anchored) {
        Vec2 ap = child.AnchoredPosition();
        Vec2 sd = child.SizeDelta();
        float p = axis == 0 ? child.Pivot().x : child.Pivot().y;
        // What the write would leave in the anchored position, measured from the edge to the pivot
        // with y upwards: pos 10, size 100 and pivot 0.5 give 60 on x and -60 on y. With both
        // anchors on the edge, the size delta is the size itself.
        float wantPos = axis == 0 ? pos + size * p : -pos - size * (1 - p);
        float havePos = axis == 0 ? ap.x : ap.y;
        float haveSize = axis == 0 ? sd.x : sd.y;
        if (std::fabs(wantPos - havePos) < 1e-4f && std::fabs(size - haveSize) < 1e-4f) return;
    }
    child.SetInsetAndSizeFromParentEdge(edge, pos, size);
}

}  // namespace engine
