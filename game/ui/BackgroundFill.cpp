/*
 * Start builds a child object with its own sprite renderer, and LateUpdate keeps that child in
 * step with the source renderer and the main camera. Both renderers are held through Refs and
 * looked up again each frame; if either or the camera is missing, the frame changes nothing.
 */
#include "game/ui/BackgroundFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BackgroundFill::Start() {
    source_ = gameObject().GetComponent<engine::SpriteRenderer>();
    engine::GameObject* go = engine::GameObject::Create("BackgroundFill", &transform());
    go->SetLayer(gameObject().Layer());
    engine::SpriteRenderer* r = go->AddComponent<engine::SpriteRenderer>();
    r->color = {shade, shade, shade, 1};
    fill_ = r;
    // Gives the new renderer its sprite, order and size at once instead of leaving it blank until
    // the next LateUpdate.
    LateUpdate();
}

void BackgroundFill::LateUpdate() {
    engine::SpriteRenderer* src = source_.Get();
    engine::SpriteRenderer* fill = fill_.Get();
    engine::Camera* cam = engine::Camera::Main();
    if (!src || !fill || !cam) return;
    if (fill->sprite != src->sprite) fill->sprite = src->sprite;
    fill->sortingOrder = src->sortingOrder - 1;
    if (fill->Enabled() != src->Enabled()) fill->SetEnabled(src->Enabled());
    if (!fill->sprite) return;
    const engine::Vec2 size = fill->sprite->Size();
    if (size.x <= 0 || size.y <= 0) return;
    // The orthographic size is half the view's height, so 5 means 10 units; the width follows from
    // the window's aspect, or equals the height when the window has none.
    const float h = 2 * cam->OrthographicSize();
    const float w = engine::Screen::Height() > 0
                        ? h * static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height())
                        : h;
    // Covers the view from the camera's centre, whatever the background's own scale.
    const float parentScale = std::max(1e-4f, std::fabs(transform().LossyScale().x));
    // The larger ratio covers both axes: a 20 by 10 view over a 5 by 10 sprite needs max(4, 1) =
    // 4. The child inherits this object's scale, so a parent scale of 2 brings that down to 2.
    const float cover = std::max(w / size.x, h / size.y) / parentScale;
    const engine::Vec3 camPos = cam->transform().Position();
    engine::Transform& t = fill->transform();
    if (!(t.LocalScale() == engine::Vec3{cover, cover, 1})) t.SetLocalScale({cover, cover, 1});
    const engine::Vec3 at{camPos.x, camPos.y, transform().Position().z};
    if (!(t.Position() == at)) t.SetPosition(at);
}

void BackgroundFill::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<BackgroundFill>("BackgroundFill")
        .Base<engine::Component>()
        .Field("shade", &BackgroundFill::shade);
}

}  // namespace game
