#include "game/ui/ConfettiFall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void ConfettiFall::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ConfettiFall>("ConfettiFall")
        .Base<engine::Component>()
        .Field("duration", &ConfettiFall::duration)
        .Field("drop", &ConfettiFall::drop)
        .Field("below", &ConfettiFall::below);
}

void ConfettiFall::OnEnable() {
    if (pieces_.empty()) {
        // The layout says where each piece crosses the screen; it is read once.
        for (engine::Transform* child : transform().Children()) {
            auto* rect = engine::ComponentCast<engine::RectTransform>(child);
            if (!rect) continue;
            Piece p;
            p.rect = rect;
            p.image = child->gameObject().GetComponent<engine::Image>();
            p.home = rect->AnchoredPosition();
            p.angle = rect->LocalEulerAngles().z;
            pieces_.push_back(p);
        }
    }
    engine::Random& rng = rng_;
    const float travelTime = duration * 0.92f;
    for (Piece& p : pieces_) {
        // A shower, not a sheet: pieces set off over most of a second, from staggered heights.
        p.delay = rng.Range(0.0f, 0.8f);
        p.start = drop + rng.Range(0.0f, 260.0f);
        // Fast enough to be below the bottom before the end, each at its own pace.
        const float distance = p.start + p.home.y + below;
        p.speed = distance / (travelTime - p.delay) * rng.Range(1.0f, 1.12f);
        p.sway = rng.Range(12.0f, 36.0f);
        p.swayHz = rng.Range(0.7f, 1.5f);
        p.phase = rng.Range(0.0f, kTwoPi);
        p.spin = rng.Range(90.0f, 320.0f) * (rng.Value() < 0.5f ? -1.0f : 1.0f);
    }
    time_ = 0;
    Pose(0, true);
}

engine::Vec2 ConfettiFall::PositionAt(size_t i, float t) const {
    const Piece& p = pieces_[i];
    const float fall = std::max(0.0f, t - p.delay) * p.speed;
    return {p.home.x + p.sway * std::sin(p.phase + kTwoPi * p.swayHz * t), p.home.y + p.start - fall};
}

bool ConfettiFall::ScreenBox(engine::Rect& box) {
    auto* self = engine::ComponentCast<engine::RectTransform>(&transform());
    engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!self || !canvas || !canvas->IsScreenSpace()) return false;
    const engine::RectTransform* root = canvas->RootCanvas()->Rect();
    if (!root) return false;
    // The root canvas is one of this rect's parents: a move or turn of either shows in
    // this rect's chain, a new size or pivot of the root in its geometry count.
    if (root != screenRoot_ || root->GeometryCount() != screenGeometry_ || self->ChangedSince(screenAt_)) {
        engine::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (const engine::Vec3& c : root->GetWorldCorners()) {
            const engine::Vec3 p = self->InverseTransformPoint(c);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        screen_ = engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
        screenRoot_ = root;
        screenGeometry_ = root->GeometryCount();
        screenAt_ = engine::Transform::ChangeCount();
    }
    box = screen_;
    return true;
}

void ConfettiFall::Pose(float t, bool all) {
    engine::Rect box;
    const bool known = !all && ScreenBox(box);
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        engine::RectTransform* r = p.rect.Get();
        if (!r) continue;
        if (known) {
            // Far enough for any turn and pivot: the rect's width plus height, scaled.
            const engine::Vec3 s = r->LocalScale();
            const float reach = (r->Size().x + r->Size().y) * std::max(std::abs(s.x), std::abs(s.y));
            const float was = r->LocalPosition().y;
            const float now = was + (p.home.y + p.start - std::max(0.0f, t - p.delay) * p.speed - p.shown.y);
            auto off = [&](float y) { return y - reach > box.yMax() || y + reach < box.yMin(); };
            if (off(was) && off(now)) continue;
        }
        p.shown = PositionAt(i, t);
        r->SetAnchoredPositionAndRotation(p.shown, engine::Quat::AboutZ(p.angle + p.spin * t));
    }
}

void ConfettiFall::Update() {
    time_ += engine::Time::UnscaledDeltaTime();
    if (time_ >= duration) {
        gameObject().SetActive(false);
        return;
    }
    Pose(time_, false);
}

}  // namespace game
