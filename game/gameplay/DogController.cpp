/*
 * Turns a pointer drag into a growing path of points that the nose follows and a line draws, and
 * takes the path back on release, on an object hit or at the end of the level. Each frame Update()
 * runs either DirectionControl() and Spread(), which append to positions, or ReturnRopeToPlayer(),
 * which shortens it. A press sets reaching, a long enough drag sets activeControl, and
 * StartReturn() swaps reaching for returning. EndGame() stores the result in state, and the level
 * host is told once the nose is home.
 */
#include "game/gameplay/DogController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/GameplaySound.h"
#include "game/gameplay/LevelHost.h"
#include "game/gameplay/RopeMaterials.h"
#include "game/profile/UserConfig.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

Vec2 DogController::PointerWorld() {
    const Vec2 screen = engine::Input::MousePosition();
    // Without a main camera the raw screen position is used, so drags are then measured in pixels.
    if (engine::Camera* cam = engine::Camera::Main()) return cam->ScreenToWorldPoint(Vec3(screen, 0)).XY();
    return screen;
}

void DogController::Start() {
    rigid2D = GetComponent<engine::Rigidbody2D>();
    targetDirection = direction = Vec2(0, 1);

    engine::EventBus& bus = engine::Engine::Current().Events();
    bus.Subscribe(
        EventVariables::InteractObject, [this] { InteractObject(); }, this);
    bus.Subscribe(
        EventVariables::InteractItem, [this] { InteractItem(); }, this);
    bus.Subscribe(
        EventVariables::EndGame, [this] { EndGame(); }, this);

    LevelHost* gm = LevelHost::Instance();
    const int skin = UserConfig::Instance().SkinUsing();
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        // The path is recorded in the dog's local space and the renderer sits at its origin.
        line->useWorldSpace = false;
        line->SetMaterials(RopeMaterials::Resolve(gm->RopeMaterialsOf(skin)));
    }
    if (gm->data) {
        const auto& dogs = gm->data->Row(ShopSkinCatalogue::kDogRow);
        // A skin number outside the row leaves both skeletons in their authored skin.
        if (skin >= 0 && skin < static_cast<int>(dogs.size())) {
            const std::string& name = dogs[static_cast<size_t>(skin)].idSkin;
            for (engine::SkeletonAnimation* s : {dogAnim.Get(), mouthAnim.Get()}) {
                if (!s) continue;
                s->SetSkin(name);
                s->SetToSetupPose();
            }
            // Which skin the dog plays in, for replays and tests reading the log.
            engine::Engine::Current().Log().Write("skin", "Dog", nlohmann::json{{"skin", name}});
        }
    }

    // Flip() must come first, because FaceHeadPoint() reads the isRight it sets.
    Flip(startRight);
    FaceHeadPoint();
    if (engine::SkeletonAnimation* s = dogAnim.Get()) s->AnimationState().SetAnimation(0, "idle", true);
    if (engine::SkeletonAnimation* s = mouthAnim.Get()) s->AnimationState().SetAnimation(0, "Mouth_idle", true);
}

void DogController::Update() {
    LevelHost* gm = LevelHost::Instance();
    if (gm->canControl) {
        if (engine::Input::GetMouseButtonDown(0)) {
            if (!returning && !reaching) {
                reaching = true;
                // Both points start at the press, so the drag is measured from there, and the
                // first drag test waits for the next frame.
                mousePos = oldMousePos = PointerWorld();
                if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(true);
                return;
            }
            // A press while pressed or returning is ignored; the step goes on.
        } else if (engine::Input::GetMouseButtonUp(0)) {
            // A tap without a drag comes here too. It finds at most one recorded point, so the
            // return ends in the same frame and hides the line again.
            StartReturn();
        }
    }
    // Kept outside the canControl test, so the nose still travels home after EndGame() has taken
    // control away.
    if (reaching) {
        DirectionControl();
        Spread();
    } else if (returning) {
        ReturnRopeToPlayer();
    }
}

void DogController::DirectionControl() {
    mousePos = PointerWorld();
    // oldMousePos moves on only when the threshold is reached, so slow drags add up: three frames
    // of 0.4 thresholds each in one direction count as 1.2 in the third.
    mouseVector = mousePos - oldMousePos;
    const float d = mouseVector.Length();
    if (activeControl) {
        if (d >= kDragThreshold) {
            oldMousePos = mousePos;
            targetDirection = Effects::Normalize(mouseVector);
        }
    } else {
        if (!(d > kDragThreshold)) return;  // the nose stays in the mouth
        oldMousePos = mousePos;
        GameplaySound::Play("StartDraw");
        GameplaySound::PlayMedium("Drawing", true);
        if (engine::SkeletonAnimation* s = mouthAnim.Get()) s->AnimationState().SetAnimation(0, "Mouth_drawing", true);
        activeControl = true;
        // A purely vertical drag has x = 0 and therefore turns the dog left.
        Flip(mouseVector.x > 0);
        StartSpread();
        return;  // no turning in the frame the stretch begins
    }
    // The clamp keeps a long frame from turning past the target. With angleSpeed 10 and a frame of
    // 0.02 s, t is 0.2, and a turn from (1, 0) towards (0, 1) gives (0.8, 0.2) before normalising.
    const float t = std::clamp(angleSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    direction = Effects::Normalize(direction + (targetDirection - direction) * t);
}

void DogController::StartSpread() {
    positions.clear();
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetPositionCount(0);
        line->SetEnabled(true);
    }
    // The stretch leaves the mouth level, left or right, whatever the slope of the drag. Later
    // drags bend it through targetDirection.
    mouseVector = isRight ? Vec2(1, 0) : Vec2(-1, 0);
    pos = transform().Position();
    direction = targetDirection = mouseVector;
}

void DogController::Spread() {
    if (!activeControl) return;
    const Vec2 step = direction * speed * engine::Time::DeltaTime();
    const Vec2 next = pos.XY() + step;
    // The next point is tested before anything moves. When blocked, pos and the path stay as they
    // are, but DirectionControl() goes on turning, so the player can steer away from the wall.
    if (engine::Physics2D::OverlapCircle(next, ropeRadiusThickness, LevelHost::Instance()->layerBlockRope, blockers_) >
        0) {
        // The flag makes the drawing sound pause once on contact and resume once when free, not on
        // every frame.
        if (!pauseSound) {
            pauseSound = true;
            GameplaySound::PauseMedium();
        }
        return;
    }
    if (pauseSound) {
        pauseSound = false;
        GameplaySound::UnpauseMedium();
    }
    velocity = Vec3(step.x, step.y, 0);
    pos = Vec3(next.x, next.y, pos.z);
    // pos is kept in world space for the wall test, while the path is stored in the dog's local
    // space, so it moves along with the dog.
    const Vec3 local = transform().InverseTransformPoint(pos);
    positions.push_back(local);
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetPositions(positions);
    if (engine::Transform* head = headPoint.Get()) {
        // The dog's local coordinates are used directly, so the nose's parent has to share the
        // dog's space.
        head->SetLocalPosition(local);
        // A zero step (an exactly opposite turn) keeps the facing it had.
        if (step.x != 0 || step.y != 0) head->SetRight(velocity);
    }
}

void DogController::ReturnRopeToPlayer() {
    engine::Transform* head = headPoint.Get();
    engine::LineRenderer* line = lineRenderer.Get();
    if (!positions.empty()) {
        // The nose and the line show the path as the previous frame left it; the cut below becomes
        // visible in the next one.
        if (head) head->SetLocalPosition(positions.back());
        if (line) line->SetPositions(positions);
        // A template without a return speed still brings the nose home.
        const int perFrame = std::max(1, speedReturn);
        // The nose faces along the last stretch taken back this frame; each stretch
        // before it would be turned to and away again unseen.
        const size_t take = std::min(static_cast<size_t>(perFrame), positions.size() - 1);
        if (take > 0) {
            // With 10 points and speedReturn 4, take is 4 and n is 6: the nose faces along
            // positions[6] - positions[5] and 6 points remain. The next frames leave 2 and then 1.
            // As take is at most size - 1, n is never below 1 and the index n - 1 stays valid.
            const size_t n = positions.size() - take;
            if (head) head->SetRight(transform().TransformDirection(positions[n] - positions[n - 1]));
            positions.resize(n);
        }
        // A single point counts as home. It stays in the list until StartSpread() clears it.
        if (positions.size() > 1) return;
    }
    // Home.
    if (head) head->SetLocalPosition({0, 0, 0});
    FaceHeadPoint();
    if (line) {
        line->SetPositionCount(1);
        line->SetPosition(0, {0, 0, 0});
        line->SetEnabled(false);
    }
    returning = false;
    activeControl = false;
    // No result yet: this was an ordinary return, and the next press may start a new stretch.
    if (state == 0) return;
    if (state == 2) {
        engine::Debug::Log("Lose");
        if (engine::SkeletonAnimation* s = dogAnim.Get()) s->AnimationState().SetAnimation(0, "lose_clean", true);
    } else {
        engine::Debug::Log("Win");
        if (engine::SkeletonAnimation* s = dogAnim.Get()) s->AnimationState().SetAnimation(0, "win", true);
    }
    if (head) {
        // Passing false keeps the local values instead of the world position, and the fixed offset
        // then seats the nose on the mouth anchor, which the end animation can move.
        if (engine::Transform* anchor = mouthAnchor.Get()) head->SetParent(anchor, false);
        head->SetLocalPosition({-0.06f, 0.006f, 0});
    }
    // Reported here and not in EndGame(), so the level's end waits for the nose to get back.
    LevelHost::Instance()->EndGame(state == 1);
}

void DogController::FaceHeadPoint() {
    // SetRight() takes a world direction, so the local left or right goes through the dog's
    // transform first.
    if (engine::Transform* head = headPoint.Get())
        head->SetRight(transform().TransformDirection(isRight ? Vec3(1, 0, 0) : Vec3(-1, 0, 0)));
}

void DogController::Flip(bool right) {
    isRight = right;
    if (engine::LineRenderer* line = lineRenderer.Get()) line->transform().SetLocalPosition({0, 0, 0});
    // Only the graphic child is turned. The dog's own transform is not mirrored, so the recorded
    // local points keep their sides.
    if (engine::Transform* g = graphic.Get()) g->SetLocalEulerAngles(right ? Vec3(0, 0, 0) : Vec3(0, 180, 0));
}

void DogController::Bite() {
    engine::SkeletonAnimation* s = mouthAnim.Get();
    if (!s) return;
    // Replaces the looping drawing animation on track 0, plays once at double speed and starts
    // without blending.
    if (engine::TrackEntry* e = s->AnimationState().SetAnimation(0, "Mouth_Attack", false)) {
        e->SetTimeScale(2);
        e->SetMixDuration(0);
        e->SetAttachmentThreshold(1);
    }
}

void DogController::StartReturn() {
    reaching = false;
    // A second call during a return changes nothing and does not stop the sound again.
    if (!returning) {
        returning = true;
        GameplaySound::StopMedium();
    }
}

void DogController::InteractItem() { Bite(); }

// Unlike an item, which only gets a bite while the stretch goes on, an object also sends the nose
// home.
void DogController::InteractObject() {
    Bite();
    StartReturn();
}

void DogController::EndGame() {
    if (state != 0) return;  // the first result stands
    LevelHost::Instance()->canControl = false;
    // 1 is a win and 2 a loss; ReturnRopeToPlayer() picks the animation and the reported result
    // from it.
    state = engine::Engine::Current().Events().GetBool(EventVariables::EndGame) ? 1 : 2;
    // Needed even when the nose is already home: the return then finishes at once in the next
    // Update() that handles it and delivers the result.
    StartReturn();
}

void DogController::EquipHelmet() {
    // Set whether or not a helmet object is assigned; the object is only the picture.
    hasHelmet_ = true;
    if (engine::GameObject* h = helmetObj.Get()) h->SetActive(true);
}

void DogController::ActiveRigidbody() {
    if (engine::Rigidbody2D* body = rigid2D.Get()) body->SetFreezeRotation(true);
    // The box is made in code, 2 by 1.5 units and shifted left and down from the dog's origin, so
    // this collider does not exist before the call.
    auto* box = gameObject().AddComponent<engine::BoxCollider2D>();
    box->size = Vec2(2, 1.5f);
    box->offset = Vec2(-0.5f, -0.27f);
}

void DogController::RegisterType() {
    using engine::TypeRegistry;
    // Authored references and tuning values are registered, while running state such as positions,
    // returning and state is left out.
    TypeRegistry::Register<DogController>("DogController")
        .Base<engine::Component>()
        .Field("dogAnim", &DogController::dogAnim)
        .Field("mouthAnim", &DogController::mouthAnim)
        .Field("headPoint", &DogController::headPoint)
        .Field("graphic", &DogController::graphic)
        .Field("mouthAnchor", &DogController::mouthAnchor)
        .Field("helmetObj", &DogController::helmetObj)
        .Field("lineRenderer", &DogController::lineRenderer)
        .Field("speedReturn", &DogController::speedReturn)
        .Field("startRight", &DogController::startRight)
        .Field("speed", &DogController::speed)
        .Field("angleSpeed", &DogController::angleSpeed)
        .Field("ropeRadiusThickness", &DogController::ropeRadiusThickness)
        .Method("ActiveRigidbody", &DogController::ActiveRigidbody)
        .Method("EquipHelmet", &DogController::EquipHelmet)
        .Method("InteractItem", &DogController::InteractItem)
        .Method("InteractObject", &DogController::InteractObject)
        .Method("EndGame", &DogController::EndGame);
}

}  // namespace game
