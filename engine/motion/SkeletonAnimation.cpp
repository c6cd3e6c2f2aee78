#include "engine/motion/SkeletonAnimation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Keeps code that asks for the state of a skeleton that failed to load from crashing.
std::shared_ptr<const SkeletonData> EmptyData() {
    static std::shared_ptr<const SkeletonData> empty = [] {
        auto d = std::make_shared<SkeletonData>();
        d->name = "(missing)";
        d->bones.push_back(BoneData{"root"});
        return std::shared_ptr<const SkeletonData>(d);
    }();
    return empty;
}
}  // namespace

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    loadTried_ = true;
    instance_.Initialize(std::move(data), initialSkin, animationName, loop);
}

void SkeletonAnimation::EnsureLoaded() {
    if (loadTried_) return;
    loadTried_ = true;
    std::shared_ptr<const SkeletonData> data;
    if (!skeletonData.empty()) {
        std::string error;
        data = SkeletonData::Load(skeletonData, &error);
        if (!data) Debug::LogError("SkeletonAnimation on '" + gameObject().Name() + "': " + error);
    }
    instance_.Initialize(data ? data : EmptyData(), data ? initialSkin : "", data ? animationName : "", loop);
}

engine::Skeleton& SkeletonAnimation::Skeleton() {
    EnsureLoaded();
    return instance_.GetSkeleton();
}

engine::AnimationState& SkeletonAnimation::AnimationState() {
    EnsureLoaded();
    return instance_.State();
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    EnsureLoaded();
    bool ok = instance_.SetSkin(name, gameObject().Name());
    instance_.Pose();
    return ok;
}

void SkeletonAnimation::SetToSetupPose() {
    EnsureLoaded();
    instance_.SetToSetupPose();
}

void SkeletonAnimation::PlayLoop(const std::string& name) { AnimationState().SetAnimation(0, name, true); }
void SkeletonAnimation::PlayOnce(const std::string& name) { AnimationState().SetAnimation(0, name, false); }

void SkeletonAnimation::Awake() { EnsureLoaded(); }

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    AnimationSystem::Get().Register(*this, *this);
}

void SkeletonAnimation::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
    Renderer::OnDisable();
}

void SkeletonAnimation::OnDestroy() {
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
}

void SkeletonAnimation::TickAnimation(float scaledDt, float unscaledDt) {
    instance_.Tick((unscaledTime ? unscaledDt : scaledDt) * timeScale);
}

void SkeletonAnimation::BuildDraw(DrawList& list, const Viewport& view) {
    if (!instance_.Valid()) return;
    engine::Skeleton& sk = instance_.GetSkeleton();
    Transform& t = transform();
    const Vec3 pos = t.Position();
    const Quat rot = t.Rotation();
    const Vec3 scale = t.LossyScale();
    const auto& slots = sk.Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const AttachmentData* att = slots[i].attachment;
        if (!att) continue;
        Color color = sk.SlotColor(static_cast<int>(i));
        if (color.a <= 0) continue;
        Sprite* sprite = instance_.SpriteFor(*att);
        if (!sprite) continue;
        Vec2 size = sprite->Size();
        if (att->width > 0) size.x = att->width;
        if (att->height > 0) size.y = att->height;
        const Vec2 pivot = sprite->Pivot();
        const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
        const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
        const Vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        const Affine2 m = sk.Bones()[static_cast<size_t>(slots[i].data->bone)].world *
                          Affine2::FromTRS(att->x, att->y, att->rotation, att->scaleX, att->scaleY);
        Vec2 px[4];
        for (int k = 0; k < 4; ++k) {
            Vec2 p = m.Apply(local[k]);
            Vec3 w = pos + rot.Rotate(Vec3::Scale({p, 0}, scale));
            px[k] = view.WorldToPixel(w);
        }
        PixelRect uvr;
        const Texture* tex = sprite->TextureFor((px[1] - px[0]).Length(), (px[3] - px[0]).Length(), &uvr);
        if (!tex) continue;
        const Vec2 uv[4] = {{uvr.x, uvr.y}, {uvr.x + uvr.w, uvr.y}, {uvr.x + uvr.w, uvr.y + uvr.h}, {uvr.x, uvr.y + uvr.h}};
        list.AddQuad(tex, px, uv, color);
    }
}

}  // namespace engine
