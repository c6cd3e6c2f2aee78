// The dog on a bare level: steering thresholds, the horizontal start, turning toward an
// opposite target, the blocking probe and its sound, the return along the path and the
// hand-over at the end of the game.
#include "GameplayFixture.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/RopeMaterials.h"

namespace gameplay_test {

namespace {
std::string Playing(const engine::Ref<engine::SkeletonAnimation>& anim) {
    engine::SkeletonAnimation* a = anim.Get();
    engine::TrackEntry* e = a ? a->AnimationState().GetCurrent(0) : nullptr;
    return e ? e->AnimationName() : "";
}
}  // namespace

class DogTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        LoadLevel("Levels/Level2");  // a dog and nothing else
        Frame();
        dog = Dog();
        ASSERT_TRUE(dog);
    }
    game::DogController* dog = nullptr;
};

TEST_F(DogTest, FirstFrameSetsUpIdleFacingAndLine) {
    EXPECT_EQ(Playing(dog->dogAnim), "idle");
    EXPECT_EQ(Playing(dog->mouthAnim), "Mouth_idle");
    EXPECT_TRUE(dog->isRight);
    EXPECT_EQ(dog->direction, Vec2(0, 1));
    EXPECT_FALSE(dog->lineRenderer->useWorldSpace);
}

TEST_F(DogTest, SkinAndRopeMaterialsComeFromTheSkinInUse) {
    game::UserConfig::Instance().SetSkinUsing(1);
    GameObject* other = Prop("Dog", {0, -3});
    Frame();
    auto* d = other->GetComponent<game::DogController>();
    EXPECT_EQ(d->dogAnim->Skeleton().SkinName(), "Skin_1");
    EXPECT_EQ(d->mouthAnim->Skeleton().SkinName(), "Skin_1");
    const auto& m = d->lineRenderer->materials;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]->name, "Materials/Rope/GoldOutline");
    EXPECT_NEAR(m[0]->color.r, 200.0f / 255.0f, 1e-6);
    EXPECT_EQ(m[0]->tiling, Vec2(2, 1));
    EXPECT_EQ(m[1]->name, "Materials/Rope/Missing");  // a missing material still draws, plain
    EXPECT_EQ(m[1]->color, engine::Color::White());
}

TEST_F(DogTest, MaterialFilesAreCheckedWithAReason) {
    std::string why;
    EXPECT_FALSE(game::RopeMaterials::FromJson("{\"color\": \"#12\"}", "m", why));
    EXPECT_NE(why.find("color"), std::string::npos);
    EXPECT_FALSE(game::RopeMaterials::FromJson("{\"colour\": 1}", "m", why));
    EXPECT_NE(why.find("colour"), std::string::npos);
    EXPECT_FALSE(game::RopeMaterials::FromJson("[1,", "m", why));
    EXPECT_TRUE(game::RopeMaterials::FromJson("{\"color\": [1, 0, 0, 0.5]}", "m", why));
}

TEST_F(DogTest, DragMustExceedATenthToStartAndATenthIsASteeringSample) {
    Press({0, 0});
    EXPECT_TRUE(dog->reaching);
    MoveTo({0.1f, 0});  // exactly 0.1: the nose stays in the mouth
    EXPECT_FALSE(dog->activeControl);
    EXPECT_TRUE(dog->positions.empty());
    EXPECT_EQ(Count("sound:StartDraw"), 0u);

    MoveTo({0.5f, 0});  // 0.5 from the press point: the stretch begins
    ASSERT_TRUE(dog->activeControl);
    EXPECT_EQ(dog->positions.size(), 1u);
    EXPECT_EQ(Playing(dog->mouthAnim), "Mouth_drawing");
    EXPECT_EQ(Only({"sound:StartDraw", "medium:Play:Drawing"}),
              (std::vector<std::string>{"sound:StartDraw", "medium:Play:Drawing"}));

    MoveTo({0.5f, 0.1f});  // exactly 0.1 during a stretch: accepted
    EXPECT_EQ(dog->targetDirection, Vec2(0, 1));
    EXPECT_EQ(dog->oldMousePos, Vec2(0.5f, 0.1f));
    MoveTo({0.45f, 0.1f});  // 0.05: ignored
    EXPECT_EQ(dog->targetDirection, Vec2(0, 1));
    EXPECT_EQ(dog->oldMousePos, Vec2(0.5f, 0.1f));
}

TEST_F(DogTest, StretchStartsHorizontallyTowardTheDragSide) {
    struct Case {
        Vec2 drag;
        bool right;
    };
    for (Case c :
         {Case{{0.3f, 0.3f}, true}, Case{{0.0f, 0.5f}, false}, Case{{-0.3f, 0.4f}, false}, Case{{0.2f, -0.9f}, true}}) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
        Press({0, 0});
        MoveTo(c.drag);
        ASSERT_TRUE(dog->activeControl);
        EXPECT_EQ(dog->isRight, c.right);
        // No turning in the first frame: one growth step straight out of the mouth.
        const float step = dog->speed * kDt;
        EXPECT_EQ(dog->direction, Vec2(c.right ? 1.0f : -1.0f, 0));
        EXPECT_NEAR(dog->positions[0].x, c.right ? step : -step, 1e-6);
        EXPECT_NEAR(dog->positions[0].y, 0, 1e-6);
        Release();
        Frame(5);
        ASSERT_FALSE(dog->returning);
    }
}

TEST_F(DogTest, OppositeTargetBelowAtAndAboveHalfFactor) {
    struct Case {
        float angleSpeed;  // x 0.02 s: the per-frame factor
        Vec2 after;
    };
    for (Case c : {Case{20, {1, 0}}, Case{25, {0, 0}}, Case{30, {-1, 0}}}) {
        SCOPED_TRACE(testing::Message() << "factor " << c.angleSpeed * kDt);
        dog->angleSpeed = c.angleSpeed;
        StartStretchRight();
        const size_t before = dog->positions.size();
        const Vec3 tip = dog->pos;
        MoveTo({0.3f, 0});  // straight back: target (-1, 0)
        EXPECT_EQ(dog->targetDirection, Vec2(-1, 0));
        EXPECT_EQ(dog->direction, c.after);
        EXPECT_EQ(dog->positions.size(), before + 1);
        if (c.after == Vec2(0, 0)) {
            EXPECT_EQ(dog->pos, tip);  // the tip did not advance this frame
            Frame();
            EXPECT_EQ(dog->direction, Vec2(-1, 0));  // and now points at the target
        }
        Release();
        Frame(10);
        ASSERT_FALSE(dog->returning);
    }
}

TEST_F(DogTest, BlockedTipWaitsPausesTheSoundOnceAndSteeringFreesIt) {
    Prop("Wall", {1.0f, 0});  // its left face at x = 0.8
    Frame();
    StartStretchRight();
    Frame(20);
    const size_t stuck = dog->positions.size();
    EXPECT_TRUE(dog->pauseSound);
    EXPECT_LT(dog->pos.x, 0.8f - dog->ropeRadiusThickness + 1e-4f);
    Frame(10);
    EXPECT_EQ(dog->positions.size(), stuck);
    EXPECT_EQ(Count("medium:Pause"), 1u);

    MoveTo({0.0f, 0.5f});  // steer up and left: away from the wall
    EXPECT_EQ(dog->targetDirection, game::Effects::Normalize({-0.5f, 0.5f}));
    Frame(5);
    EXPECT_GT(dog->positions.size(), stuck);
    EXPECT_FALSE(dog->pauseSound);
    EXPECT_GE(Count("medium:Unpause"), 1u);

    MoveTo({2.0f, 0.5f});  // back toward the wall
    Frame(30);
    EXPECT_TRUE(dog->pauseSound);
    // Every blockage paused once and every first free frame resumed once, strictly in turn.
    const auto toggles = Only({"medium:Pause", "medium:Unpause"});
    ASSERT_GE(toggles.size(), 3u);
    for (size_t i = 0; i < toggles.size(); ++i)
        EXPECT_EQ(toggles[i], i % 2 == 0 ? "medium:Pause" : "medium:Unpause") << i;
    EXPECT_EQ(toggles.back(), "medium:Pause");
}

TEST_F(DogTest, ReleaseBringsTheNoseHomeAlongThePath) {
    StartStretchRight();
    Frame(19);
    ASSERT_EQ(dog->positions.size(), 20u);
    const Vec3 tip = dog->positions.back();
    Release();  // the release frame already pulls
    EXPECT_TRUE(dog->returning);
    EXPECT_EQ(Count("medium:Stop"), 1u);
    EXPECT_EQ(dog->positions.size(), 17u);
    EXPECT_EQ(dog->headPoint->LocalPosition(), tip);  // placed at the last point, then trimmed
    Frame(5);
    EXPECT_EQ(dog->positions.size(), 2u);
    Frame();
    EXPECT_FALSE(dog->returning);
    EXPECT_FALSE(dog->activeControl);
    EXPECT_EQ(dog->headPoint->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(dog->lineRenderer->PositionCount(), 1);
    EXPECT_FALSE(dog->lineRenderer->Enabled());
    EXPECT_EQ(Count("log:Win") + Count("log:Lose"), 0u);  // still playing
}

TEST_F(DogTest, ReleaseBeforeTheDragStartsComesHomeInTheSameFrame) {
    Press({0, 0});
    MoveTo({0.05f, 0});
    Release();
    EXPECT_FALSE(dog->reaching);
    EXPECT_FALSE(dog->returning);
    EXPECT_TRUE(dog->positions.empty());
}

TEST_F(DogTest, PressAndReleaseInOneFrameCountAsAPress) {
    engine::Input::PointerDown({0, 0});
    engine::Input::PointerUp({0, 0});
    Frame();
    EXPECT_TRUE(dog->reaching);
    EXPECT_FALSE(dog->returning);
    Press({0, 0});  // a press meanwhile is ignored
    EXPECT_TRUE(dog->reaching);
    MoveTo({0.5f, 0});
    EXPECT_TRUE(dog->activeControl);
    Release();
    // The stretch had grown one step: the release brings it home in the same frame and
    // hands control back for the next press.
    EXPECT_FALSE(dog->reaching);
    EXPECT_FALSE(dog->returning);
    EXPECT_FALSE(dog->activeControl);
}

TEST_F(DogTest, ObjectTouchWhileHeldBringsTheNoseHomeAndNeedsANewPress) {
    StartStretchRight();
    Frame(5);
    engine_->Events().Emit(game::EventVariables::InteractObject);
    EXPECT_FALSE(dog->reaching);
    EXPECT_TRUE(dog->returning);
    EXPECT_EQ(Playing(dog->mouthAnim), "Mouth_Attack");
    Frame(10);  // pointer still held
    EXPECT_FALSE(dog->returning);
    EXPECT_TRUE(dog->positions.size() <= 1);
    MoveTo({1.5f, 0});
    EXPECT_FALSE(dog->activeControl);
    Press({0, 0});
    MoveTo({0.5f, 0});
    EXPECT_TRUE(dog->activeControl);
}

TEST_F(DogTest, FirstResultStandsAndIsHandedOverWhenHome) {
    StartStretchRight();
    Frame(5);
    engine_->Events().Emit(game::EventVariables::EndGame, true);
    engine_->Events().Emit(game::EventVariables::EndGame, false);
    EXPECT_EQ(dog->state, 1);
    EXPECT_FALSE(gm->canControl);
    Frame(5);
    EXPECT_EQ(Count("log:Win"), 1u);
    EXPECT_EQ(Count("log:Lose"), 0u);
    EXPECT_EQ(Playing(dog->dogAnim), "win");
    EXPECT_EQ(dog->headPoint->Parent(), dog->mouthAnchor.Get());
    EXPECT_EQ(dog->headPoint->LocalPosition(), Vec3(-0.06f, 0.006f, 0));
    EXPECT_TRUE(gm->IsInvoking("OnWin"));
    Press({0, 0});  // no input after the end
    EXPECT_FALSE(dog->reaching);
}

TEST_F(DogTest, EndGameWhileIdleEndsOnTheNextStepAndTheScreenFollowsASecondLater) {
    engine_->Events().Emit(game::EventVariables::EndGame, false);
    EXPECT_EQ(Count("log:Lose"), 0u);
    Frame();
    EXPECT_EQ(Count("log:Lose"), 1u);
    EXPECT_EQ(Playing(dog->dogAnim), "lose_clean");
    // The lose screen is asked for 1 s after the hand-over.
    EXPECT_TRUE(gm->IsInvoking("OnLose"));
    Frame(49);
    EXPECT_TRUE(gm->IsInvoking("OnLose"));
    Frame(2);
    EXPECT_FALSE(gm->IsInvoking("OnLose"));
}

TEST_F(DogTest, ActiveRigidbodyAddsTheBodyBox) {
    ASSERT_TRUE(engine::TypeRegistry::Call(*dog, "ActiveRigidbody"));
    auto* box = dog->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, Vec2(2, 1.5f));
    EXPECT_EQ(box->offset, Vec2(-0.5f, -0.27f));
    EXPECT_TRUE(dog->rigid2D->FreezeRotation());
}

}  // namespace gameplay_test
