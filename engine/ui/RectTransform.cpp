/*
 * Derives a rectangle's size and anchored position from its anchors, pivot, size delta and parent
 * rectangle. Changes to those inputs run inside ChangeGeometry, which notes where the children are
 * anchored, applies the change, recomputes the cached size and then places the children again, so
 * a resize travels down the tree. The anchored position is not stored: it is the local position
 * minus the anchor reference point, which is cached against the geometry counts of this rect and
 * its parent.
 */
#include "engine/ui/RectTransform.h"

#include <utility>

#include "engine/core/ComponentCast.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::ParentRectTransform() const { return ComponentCast<RectTransform>(Parent()); }

Rect RectTransform::ParentRect() const {
    if (auto* p = ParentRectTransform()) return p->GetRect();
    return {};
}

Rect RectTransform::GetRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

// With anchors at 0 and 1, a parent 800 wide and a size delta of -20, the width is 1 * 800 - 20 =
// 780.
Vec2 RectTransform::ComputeSize() const {
    Vec2 parentSize = ParentRect().Size();
    return Mul(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
}

Vec2 RectTransform::AnchorReference(Vec2 aMin, Vec2 aMax, Vec2 pivot) const {
    Rect pr = ParentRect();
    Vec2 lo = pr.Min() + Mul(aMin, pr.Size());
    Vec2 hi = pr.Min() + Mul(aMax, pr.Size());
    return lo + Mul(hi - lo, pivot);
}

Vec2 RectTransform::CurrentAnchorReference() const {
    // Mid-change the anchors or pivot are being replaced: always computed afresh then.
    if (inChange_) return AnchorReference(anchorMin_, anchorMax_, pivot_);
    const RectTransform* parent = ParentRectTransform();
    const uint32_t parentGeometry = parent ? parent->geometry_ : 0;
    // The cached point holds only for the same parent and the same two counts.
    if (refGeometry_ != geometry_ || refParent_ != parent || refParentGeometry_ != parentGeometry ||
        (parent && parent->inChange_)) {
        anchorRef_ = AnchorReference(anchorMin_, anchorMax_, pivot_);
        refParent_ = parent;
        refParentGeometry_ = parentGeometry;
        // A parent mid-change is not kept: its rect is about to move.
        refGeometry_ = parent && parent->inChange_ ? ~0u : geometry_;
    }
    return anchorRef_;
}

template <class F>
void RectTransform::ChangeGeometry(F&& change) {
    // The anchored positions must be read before the change, because they are derived from this
    // rect's old size.
    std::vector<std::pair<RectTransform*, Vec2>> kids;
    for (Transform* c : Children())
        if (auto* r = ComponentCast<RectTransform>(c)) kids.emplace_back(r, r->AnchoredPosition());
    bool was = inChange_;
    // While this is set, Touch starts no Refresh, and anchor references are computed without the
    // cache, whose count has not moved yet.
    inChange_ = true;
    change();
    size_ = ComputeSize();
    lastParent_ = Parent();
    ++geometry_;
    inChange_ = was;
    // PlaceAt runs ChangeGeometry on the child, so the child also takes its new size and re-places
    // its own children. The flag is restored first, so the children see a finished parent.
    for (auto& [r, ap] : kids) r->PlaceAt(ap);
}

void RectTransform::PlaceAt(Vec2 ap) {
    ChangeGeometry([&] {
        Vec3 lp = LocalPosition();
        SetLocalPosition(Vec3(AnchorReference(anchorMin_, anchorMax_, pivot_) + ap, lp.z));
    });
}

Vec2 RectTransform::AnchoredPosition() const { return LocalPosition().XY() - CurrentAnchorReference(); }

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Vec3 lp = LocalPosition();
    SetLocalPosition(Vec3(CurrentAnchorReference() + v, lp.z));
}

void RectTransform::SetAnchoredPositionAndRotation(Vec2 v, Quat q) {
    Vec3 lp = LocalPosition();
    SetLocalPositionAndRotation(Vec3(CurrentAnchorReference() + v, lp.z), q);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    ChangeGeometry([&] {
        // Read with the old anchors and written back with the new ones, so the anchored position
        // holds while the local position moves.
        Vec2 ap = AnchoredPosition();
        anchorMin_ = v;
        SetAnchoredPosition(ap);
    });
}

void RectTransform::SetAnchorMax(Vec2 v) {
    ChangeGeometry([&] {
        Vec2 ap = AnchoredPosition();
        anchorMax_ = v;
        SetAnchoredPosition(ap);
    });
}

void RectTransform::SetPivot(Vec2 v) {
    ChangeGeometry([&] {
        Vec2 ap = AnchoredPosition();
        pivot_ = v;
        SetAnchoredPosition(ap);
    });
}

void RectTransform::SetSizeDelta(Vec2 v) {
    // The anchor reference does not depend on the own size: the pivot stays put.
    ChangeGeometry([&] { sizeDelta_ = v; });
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta_, pivot_); }
Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
    // Moves the lower-left corner by d and keeps the upper-right one. With d = 10 and pivot 0.5
    // the size delta drops by 10 and the anchored position rises by 5, so OffsetMax changes by 5 -
    // 5 = 0.
    Vec2 d = v - OffsetMin();
    ChangeGeometry([&] {
        Vec2 ap = AnchoredPosition();
        sizeDelta_ -= d;
        SetAnchoredPosition(ap + Mul(d, Vec2{1, 1} - pivot_));
    });
}

void RectTransform::SetOffsetMax(Vec2 v) {
    // The mirror case: the size grows by d and the pivot moves by d * pivot, which leaves
    // OffsetMin unchanged.
    Vec2 d = v - OffsetMax();
    ChangeGeometry([&] {
        Vec2 ap = AnchoredPosition();
        sizeDelta_ += d;
        SetAnchoredPosition(ap + Mul(d, pivot_));
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Solves the size formula for the size delta: 300 wide in an 800 wide parent with anchors 0
    // and 1 needs 300 - 800 = -500.
    Vec2 parentSize = ParentRect().Size();
    Vec2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.0f : 0.0f;
    ChangeGeometry([&] {
        Vec2 ap = AnchoredPosition();
        float& amin = vertical ? anchorMin_.y : anchorMin_.x;
        float& amax = vertical ? anchorMax_.y : anchorMax_.x;
        float& sd = vertical ? sizeDelta_.y : sizeDelta_.x;
        float p = vertical ? pivot_.y : pivot_.x;
        amin = amax = a;
        sd = size;
        // The position is the pivot's distance from the edge, negative when measured back from the
        // right or top. Right edge, inset 10, size 100, pivot 0.5 gives -10 - 50 = -60, so the
        // right side ends at -10.
        float pos = end ? -inset - size * (1 - p) : inset + size * p;
        (vertical ? ap.y : ap.x) = pos;
        SetAnchoredPosition(ap);
    });
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
            Vec3{r.xMax(), r.yMin(), 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& p : c) p = TransformPoint(p);
    return c;
}

// The point is given this object's own world z, since a 2D point carries none.
Vec2 RectTransform::WorldToLocal(Vec2 world) const { return InverseTransformPoint(Vec3(world, Position().z)).XY(); }

bool RectTransform::ContainsWorldPoint(Vec2 world) const { return GetRect().Contains(WorldToLocal(world)); }

void RectTransform::Refresh() {
    // The empty change leaves the local position alone; it recomputes the size, records the parent
    // and re-places the children.
    if (Parent() != lastParent_ || !(ComputeSize() == size_)) ChangeGeometry([] {});
}

void RectTransform::Touch() {
    Transform::Touch();
    // The size depends on the anchors and size delta, which change only through
    // ChangeGeometry, and on the parent's size, whose every change re-places the children
    // through it too: a move or turn under the same parent cannot change it.
    if (!inChange_ && Parent() != lastParent_) Refresh();
}

}  // namespace engine
