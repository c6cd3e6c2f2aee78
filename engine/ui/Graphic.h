#pragma once
// Base of everything the interface draws (Image, RawImage, Text). A graphic fills a
// UIMesh in its rectangle's local space; its colour is multiplied by the tint that a
// Button's colour transition sets and by the alpha of the canvas groups above it.
// raycastTarget makes it catch presses (and block those below it).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool v) { raycastTarget = v; }

    // Set by colour transitions; not authored.
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // The canvas this graphic draws with; null when it is not under one.
    Canvas* GetCanvas() const;

    // Geometry in local space; the base fills the rectangle with the colour. Called
    // when the frame is drawn (textures of vector sprites and text are made then).
    virtual void PopulateMesh(UIMesh& mesh) const;
    // Reference units to target pixels for this graphic (its canvas's scale factor).
    float PixelScale() const;
    // Extra hit test for a local point already inside the rectangle.
    virtual bool HitTest(Vec2 /*local*/) const { return true; }
    // Size the graphic would like for layout and native size; negative when it has none.
    virtual Vec2 PreferredSize() const { return {-1, -1}; }

    void OnEnable() override;

    // Where the mesh's vertices lie in the world, as the last frame drawn worked them
    // out: while no transform up the chain changed (Transform::ChangedSince), a vertex
    // at the same local place lies at the same world place. UISystem's alone.
    struct WorldPoints {
        uint64_t at = 0;  // Transform::ChangeCount() when worked out; 0: never
        std::vector<Vec2> local;
        std::vector<Vec3> world;
    };
    WorldPoints& Points() const { return points_; }

private:
    Color tint_ = Color::White();
    mutable WorldPoints points_;
};

}  // namespace engine
