#pragma once
// A laser beam along the object's own z rotation. It stops at the nearest collider on
// its blocking layers: an enemy or a character there dies, the nose tip there loses
// the level (on every frame it stays there), anything else only stops the beam.
// Without a hit the beam is drawn 15 units long.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class Lazer : public engine::Component {
public:
    static void RegisterType();
    static constexpr float kFreeLength = 15;

    bool autoStart = false;
    engine::Ref<engine::Transform> pointStart;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::LayerMask layerMaskBlockLaser;
    engine::Ref<engine::ParticleSystem> hitVfx;

    void Start() override;
    void Update() override;

    void HitActivation(const engine::RaycastHit2D& hit);
    // Turns the beam on for good; the sparks are not started here.
    void Play();
};

}  // namespace game
