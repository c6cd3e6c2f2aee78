#pragma once
// The player's dog. A press and a drag grow its nose out of the mouth: the tip moves
// at a steady speed, turns smoothly toward the drag, waits in front of walls and
// leaves a path drawn by the line renderer. A release, an interactive object or the
// end of the game pulls the nose home point by point; once home after the end of the
// game the dog plays its win or lose animation and hands the result to the game manager.
//
// Only the head point (a direct child of the dog root, its collider tagged "Player")
// touches the level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class GameObject;
class LineRenderer;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class DogController : public engine::Component {
public:
    static void RegisterType();
    engine::Ref<engine::SkeletonAnimation> dogAnim;
    engine::Ref<engine::SkeletonAnimation> mouthAnim;
    engine::Ref<engine::Transform> headPoint;
    engine::Ref<engine::Transform> graphic;
    engine::Ref<engine::Transform> mouthAnchor;
    engine::Ref<engine::GameObject> helmetObj;
    engine::Ref<engine::LineRenderer> lineRenderer;
    int speedReturn = 0;
    bool startRight = true;
    float speed = 4;
    float angleSpeed = 15;
    float ropeRadiusThickness = 0.1f;

    engine::Vec3 pos;
    engine::Vec2 direction;
    engine::Vec3 velocity;
    engine::Vec2 oldMousePos;
    engine::Vec2 mousePos;
    engine::Vec2 mouseVector;
    engine::Vec2 targetDirection;
    std::vector<engine::Vec3> positions;
    engine::Ref<engine::Rigidbody2D> rigid2D;

    bool activeControl = false;
    bool returning = false;
    bool reaching = false;
    bool isRight = false;
    int state = 0;  // 0 playing, 1 won, 2 lost
    bool pauseSound = false;

    static constexpr float kDragThreshold = 0.1f;

    bool HasHelmet() const { return hasHelmet_; }

    void Start() override;
    void Update() override;

    void InteractItem();
    void InteractObject();
    void EndGame();
    void EquipHelmet();
    // For authored callbacks: the dog becomes a solid body that cannot turn over.
    void ActiveRigidbody();

    // The pointer in world units (main camera; screen units when there is no camera).
    static engine::Vec2 PointerWorld();

private:
    void Flip(bool right);
    void DirectionControl();
    void StartSpread();
    void Spread();
    void ReturnRopeToPlayer();
    void Bite();
    void StartReturn();
    void FaceHeadPoint();

    bool hasHelmet_ = false;
    // What stops the nose, asked every frame of a drag: kept so that asking does not allocate.
    std::vector<engine::Collider2D*> blockers_;
};

}  // namespace game
