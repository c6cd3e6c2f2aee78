#pragma once
// A sprite (or a plain colour without one) in a rectangle: stretched, sliced into
// nine parts by a border, or filled part way for progress bars (horizontal, vertical
// or radial fills from a chosen origin).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Nine-slice border in sprite pixels (Sliced).
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    void SetBorder(float left, float bottom, float right, float top) {
        borderLeft = left;
        borderBottom = bottom;
        borderRight = right;
        borderTop = top;
    }
    float pixelsPerUnitMultiplier = 1;

    Sprite* GetSprite() const { return sprite.get(); }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float v) { fillAmount = Clamp01(v); }

    // Resizes the rectangle to the sprite's own size (source pixels at the canvas's
    // reference density). Nothing happens without a sprite.
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh) const override;
    Vec2 PreferredSize() const override;

    // The part of `rect` a fill covers, as triangles with uv mapped linearly from
    // `uv` (the uv of rect's bottom-left and top-right corners). For tests and tools.
    static void AddFilled(UIMesh& mesh, Rect rect, Vec2 uvMin, Vec2 uvMax, Color c, FillMethod method, int origin,
                          float amount, bool clockwise);
};

}  // namespace engine
