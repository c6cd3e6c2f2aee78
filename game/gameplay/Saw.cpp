/*
 * Runs a repeating cycle of warning, travel and rest, and loses the level on contact. Start
 * records the resting values, draws the track and schedules Notice; Notice schedules Move, and the
 * end of Move's tween calls Arrived. The endless tweens are stopped by the next stage: Move ends
 * the sign's pulse, and Arrived ends the spin.
 */
#include "game/gameplay/Saw.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/render/LineRenderer.h"
#include "game/profile/UserConfig.h"

namespace game {

void Saw::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    const engine::Vec3 world = transform().Position();
    startPos = isAxisX ? world.x : world.y;
    // Remembered because the pulse changes the scale; Notice and Move both return to this value.
    if (engine::GameObject* n = notice.Get()) noticeScale_ = n->transform().LocalScale();
    if (engine::LineRenderer* track = line.Get()) {
        // The track, in world units, from where the saw starts to the far end.
        const engine::Vec3 end =
            isAxisX ? engine::Vec3(targetPos, world.y, world.z) : engine::Vec3(world.x, targetPos, world.z);
        // The two points below are world positions, so the line must not read them relative to its
        // own transform.
        track->useWorldSpace = true;
        track->SetPositions(std::vector<engine::Vec3>{world, end});
    }
    // The first warning comes at once. With duration 5 a cycle lasts 9 seconds: 1 of warning, 4 of
    // travel and 4 of rest. Duration must be above 1 for the travel time to be positive.
    InvokeRepeating("Notice", 0.0f, duration + 4.0f);
}

void Saw::Activation(bool, engine::Transform* collisionTF) { HazardHit(collisionTF); }

void Saw::Notice() {
    if (engine::GameObject* n = notice.Get()) {
        n->SetActive(true);
        n->transform().SetLocalScale(noticeScale_);
        // Loops without end between the two scales until Move kills it.
        engine::Tween::Scale(n->transform(), 1.1f, 0.25f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Invoke and InvokeRepeating find their methods by name, so Notice and Move must stay
    // registered under these names.
    Invoke("Move", 1.0f);
}

void Saw::Move() {
    if (engine::GameObject* n = notice.Get()) {
        // The pulse is killed before the scale is restored; otherwise it could overwrite the
        // restored value.
        engine::Tween::KillTweensOf(n->transform());
        n->transform().SetLocalScale(noticeScale_);
        n->SetActive(false);
    }
    const bool sound = UserConfig::Instance().Sound();
    if (sound) {
        if (engine::AudioSource* a = audioSource.Get()) a->Play();
    }
    if (engine::Transform* g = graphic.Get()) {
        // Each incremental loop carries on from the angle the last one reached, so the blade keeps
        // turning the same way until Arrived kills the tween.
        engine::Tween::LocalRotate(*g, {0, 0, -359}, 0.5f, engine::RotateMode::Beyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    const engine::Vec3 local = transform().LocalPosition();
    const float current = isAxisX ? local.x : local.y;
    // With startPos 2 and targetPos 6, a saw at 2 heads for 6; once it stands at exactly 6, the
    // next run heads for 2.
    const float to = current == targetPos ? startPos : targetPos;
    // The tween may finish after the saw is destroyed, so the callback checks the Ref before
    // calling Arrived.
    engine::Ref<Saw> self(this);
    engine::Tween run = isAxisX ? engine::Tween::LocalMoveX(transform(), to, duration - 1.0f)
                                : engine::Tween::LocalMoveY(transform(), to, duration - 1.0f);
    run.SetEase(engine::Ease::Linear).OnComplete([self] {
        if (Saw* s = self.Live()) s->Arrived();
    });
}

void Saw::Arrived() {
    if (engine::Transform* g = graphic.Get()) {
        engine::Tween::KillTweensOf(*g);
        // The spin stops at an arbitrary angle, so the graphic is set upright for the rest period.
        g->SetLocalEulerAngles({0, 0, 0});
    }
    if (UserConfig::Instance().Sound()) {
        if (engine::AudioSource* a = audioSource.Get()) a->Stop();
    }
}

void Saw::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Saw>("Saw")
        .Base<ObjectInteract>()
        .Field("targetPos", &Saw::targetPos)
        .Field("isAxisX", &Saw::isAxisX)
        .Field("duration", &Saw::duration)
        .Field("notice", &Saw::notice)
        .Field("graphic", &Saw::graphic)
        .Field("line", &Saw::line)
        .Field("audioSource", &Saw::audioSource)
        .Method("Notice", &Saw::Notice)
        .Method("Move", &Saw::Move);
}

}  // namespace game
