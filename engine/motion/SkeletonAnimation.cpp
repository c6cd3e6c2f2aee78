/*
 * Draws a posed skeleton in the world as one textured quad per visible slot. While enabled, the
 * component is registered with AnimationSystem; BuildDraw then takes the posed skeleton from
 * instance_ and projects each part through the object's transform and the viewport.
 */
#include "engine/motion/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

const std::string& SkeletonAnimation::OwnerName() const { return gameObject().Name(); }

void SkeletonAnimation::Awake() { EnsureLoaded(); }

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    AnimationSystem::Get().Register(*this, *this);
}

void SkeletonAnimation::OnDisable() {
    // Find can return null, so disabling also works when there is no animation system.
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
    Renderer::OnDisable();
}

void SkeletonAnimation::OnDestroy() {
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
}

void SkeletonAnimation::BuildDraw(DrawList& list, const Viewport& view) {
    if (!instance_.Valid()) return;
    const engine::Skeleton& sk = instance_.Posed();
    Transform& t = transform();
    const Vec3 pos = t.Position();
    const Quat rot = t.Rotation();
    const Vec3 scale = t.LossyScale();
    const auto& slots = sk.Slots();
    // Quads are added in slot order, so later slots come later in the draw list.
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].attachment) continue;
        Color color = sk.SlotColor(static_cast<int>(i));
        if (color.a <= 0) continue;
        Vec2 corner[4];
        Sprite* sprite = instance_.PartQuad(i, corner);
        if (!sprite) continue;
        // Top-left, top-right, bottom-right, bottom-left on screen.
        const Vec2 local[4] = {corner[1], corner[2], corner[3], corner[0]};
        Vec2 px[4];
        for (int k = 0; k < 4; ++k) {
            // Scale, then rotation, then position: another order would skew or misplace parts
            // under uneven scale.
            Vec3 w = pos + rot.Rotate(Vec3::Scale({local[k], 0}, scale));
            px[k] = view.WorldToPixel(w);
        }
        PixelRect uvr;
        // The lengths are the part's top and left edges in pixels, so the texture is chosen for
        // its size on screen.
        const Texture* tex = sprite->TextureFor((px[1] - px[0]).Length(), (px[3] - px[0]).Length(), &uvr);
        if (!tex) continue;
        const Vec2 uv[4] = {
            {uvr.x, uvr.y}, {uvr.x + uvr.w, uvr.y}, {uvr.x + uvr.w, uvr.y + uvr.h}, {uvr.x, uvr.y + uvr.h}};
        list.AddQuad(tex, px, uv, color);
    }
}

}  // namespace engine
