/*
 * Turns a posed skeleton into textured quads for the interface, one for each slot that has
 * something to show, in slot order. Enabling registers it with the animation system, and disabling
 * or destroying takes it out again. PopulateMesh gets corners from the instance in skeleton units
 * and scales them before choosing a texture.
 */
#include "engine/motion/SkeletonGraphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

namespace engine {

const std::string& SkeletonGraphic::OwnerName() const { return gameObject().Name(); }

void SkeletonGraphic::Awake() { EnsureLoaded(); }

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    AnimationSystem::Get().Register(*this, *this);
}

void SkeletonGraphic::OnDisable() {
    // Find can give null, and then there is nothing to leave.
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
}

void SkeletonGraphic::OnDestroy() {
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
}

void SkeletonGraphic::PopulateMesh(UIMesh& mesh) const {
    if (!instance_.Valid()) return;
    const engine::Skeleton& sk = instance_.Posed();
    const float k = unitsPerSkeletonUnit;
    const float pixels = PixelScale();
    const auto& slots = sk.Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].attachment) continue;
        Color c = sk.SlotColor(static_cast<int>(i)) * color * Tint();
        if (c.a <= 0) continue;
        Vec2 corner[4];
        Sprite* sprite = instance_.PartQuad(i, corner);
        if (!sprite) continue;
        // Bottom-left, top-left, top-right, bottom-right, in reference units.
        for (Vec2& p : corner) p = p * k;
        PixelRect px;
        // The lengths of the bottom and left edges in pixels, so a rotated part still asks by its
        // true size.
        const Texture* tex = sprite->TextureFor((corner[3] - corner[0]).Length() * pixels,
                                                (corner[1] - corner[0]).Length() * pixels, &px);
        if (!tex || tex->Width() <= 0 || tex->Height() <= 0) continue;
        // The sprite's rectangle comes as fractions of the texture.
        const Vec2 uvMin{px.x, px.y + px.h}, uvMax{px.x + px.w, px.y};
        mesh.SetTexture(tex);
        // Bottom corners take the larger v: a rectangle from 0 to 1 gives 1 at the bottom and 0 at
        // the top.
        int a = mesh.AddVertex(corner[0], {uvMin.x, uvMin.y}, c);
        int b = mesh.AddVertex(corner[1], {uvMin.x, uvMax.y}, c);
        int d = mesh.AddVertex(corner[2], {uvMax.x, uvMax.y}, c);
        int e = mesh.AddVertex(corner[3], {uvMax.x, uvMin.y}, c);
        mesh.AddTriangle(a, b, d);
        mesh.AddTriangle(a, d, e);
    }
}

}  // namespace engine
