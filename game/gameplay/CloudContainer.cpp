/*
 * Moves the sky clouds every frame and wraps them between two world x bounds, which Start()
 * derives from the camera's half width. Show() and Hide() switch the parent object and the
 * drifting together through isShow.
 */
#include "game/gameplay/CloudContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/GameplayHooks.h"

namespace game {

void CloudContainer::Start() {
    // The bounds lie 2 units beyond the view: a half width of 5 gives -7 and 7. Without the hook
    // the width is 0 and they are -2 and 2. Authored minX and maxX are overwritten.
    const float width = GameplayHooks::CameraHalfWidth() ? GameplayHooks::CameraHalfWidth()() : 0.0f;
    minX = -2 - width;
    maxX = width + 2;
}

void CloudContainer::Update() {
    if (!isShow) return;
    const float dt = engine::Time::DeltaTime();
    // Speeds are authored beside the clouds; a cloud without one stays still.
    const size_t n = std::min(clouds.size(), speeds.size());
    for (size_t i = 0; i < n; ++i) {
        engine::Transform* cloud = clouds[i].Get();
        if (!cloud) continue;
        const float s = speeds[i];
        // The drift follows the cloud's own right axis, while the wrap below tests world x.
        cloud->SetPosition(cloud->Position() + cloud->Right() * (s * dt));
        const engine::Vec3 p = cloud->Position();
        if (s > 0 && p.x > maxX) {
            // With bounds of -7 and 7, a cloud reaching x = 7.1 restarts at -7 with its height
            // kept and z set to 0.
            cloud->SetPosition({minX, p.y, 0});
        } else if (s <= 0 && p.x < minX) {
            // A speed of 0 takes this branch too, so a still cloud placed left of minX is moved to
            // maxX once.
            cloud->SetPosition({maxX, p.y, 0});
        }
    }
}

void CloudContainer::Show() {
    // isShow starts as true, so a first Show() leaves cloudParent untouched; the parent's authored
    // state has to match the flag.
    if (isShow) return;
    isShow = true;
    if (engine::GameObject* p = cloudParent.Get()) p->SetActive(true);
}

void CloudContainer::Hide() {
    if (!isShow) return;
    isShow = false;
    if (engine::GameObject* p = cloudParent.Get()) p->SetActive(false);
}

void CloudContainer::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<CloudContainer>("CloudContainer")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &CloudContainer::canDestroyOnLoad)
        .Field("clouds", &CloudContainer::clouds)
        .Field("cloudParent", &CloudContainer::cloudParent)
        .Field("speeds", &CloudContainer::speeds)
        .Field("maxX", &CloudContainer::maxX)
        .Field("minX", &CloudContainer::minX)
        .Field("isShow", &CloudContainer::isShow)
        .Method("Show", &CloudContainer::Show)
        .Method("Hide", &CloudContainer::Hide);
}

}  // namespace game
