#pragma once
// The Transform of interface objects: a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (fraction of its own
// size) and an offset. Local space has its origin at the pivot; one unit is one
// reference pixel of the canvas.
//
//   size            = (anchorMax - anchorMin) * parentSize + sizeDelta
//   localPosition   = anchor reference point + anchoredPosition, where the anchor
//                     reference point is the point of the anchor box at the pivot fraction
//   offsetMin / Max = the rectangle's corners relative to the anchor box corners
//
// The local position stays the single source of truth for where the pivot is; when a
// parent changes size, its children are moved so that their anchored positions hold.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
};

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    Vec2 Pivot() const { return pivot_; }
    // Keeps the anchored position: the rectangle moves around the new pivot.
    void SetPivot(Vec2 v);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    // Places and turns the rectangle with one change (pieces posed every frame).
    void SetAnchoredPositionAndRotation(Vec2 v, Quat q);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 v);

    // The rectangle in local space (origin at the pivot).
    Rect GetRect() const;
    Vec2 Size() const { return size_; }
    // Sets the size along one axis whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // Local corners, same order.
    std::array<Vec3, 4> GetLocalCorners() const;
    // World point to this rectangle's local space (z ignored), and a hit test.
    Vec2 WorldToLocal(Vec2 world) const;
    bool ContainsWorldPoint(Vec2 world) const;

    // The parent's rectangle, or an empty one at the origin for a parent that is not a
    // RectTransform (or no parent).
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Moves on every completed change of this rect's geometry (anchors, pivot, size delta,
    // its size, a new parent); its local position and rotation are the transform's.
    uint32_t GeometryCount() const { return geometry_; }

    // Re-reads the parent's size, e.g. after code re-parented something through the
    // base class; normally automatic.
    void Refresh();

protected:
    void Touch() override;

private:
    Vec2 AnchorReference(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) const;
    // The anchor reference point of the current anchors and pivot in the current parent.
    Vec2 CurrentAnchorReference() const;
    Vec2 ComputeSize() const;
    // Runs a change of anchors, pivot, size or position, then moves the children so that
    // their anchored positions hold in the new rectangle.
    template <class F>
    void ChangeGeometry(F&& change);
    void PlaceAt(Vec2 anchoredPosition);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 size_{100, 100};  // cached: valid for the parent size last seen
    const Transform* lastParent_ = nullptr;
    bool inChange_ = false;
    // Counts the completed geometry changes of this rect (anchors, pivot, size delta, its
    // size or a new parent). A child's anchor reference point depends only on its own
    // geometry and its parent's rect, so it is kept until either count moves.
    uint32_t geometry_ = 0;
    mutable Vec2 anchorRef_;
    mutable const RectTransform* refParent_ = nullptr;
    mutable uint32_t refGeometry_ = ~0u, refParentGeometry_ = 0;
};

}  // namespace engine
