// The saw's cycle, the laser's nearest hit and its per-frame loss, the door's timing,
// and the switch of a fixture level that opens a door and starts a laser.
#include "GameplayFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/Door.h"
#include "game/gameplay/EnemyControler.h"
#include "game/gameplay/Lazer.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Saw.h"
#include "game/gameplay/Switch.h"

namespace gameplay_test {

// The machines here run on timers, so the tests steer by game time instead of counting frames.
// RunTo stops at the first frame that reaches the given time, and its small tolerance absorbs the
// rounding of many added frame steps.
class SawLaserDoorTest : public GameplayTest {
protected:
    // Runs frames until game time reaches `t` seconds.
    void RunTo(double t) {
        while (engine_->GameTime() + 1e-6 < t) Frame();
    }
};

TEST_F(SawLaserDoorTest, SawWithDurationFiveWarnsRunsRestsAndComesBack) {
    GameObject* go = GameObject::Create("Saw");
    go->transform().SetPosition({-2, 1, 0});
    GameObject* notice = GameObject::Create("Notice", &go->transform());
    notice->SetActive(false);
    GameObject* blade = GameObject::Create("Blade", &go->transform());
    auto* saw = go->AddComponent<game::Saw>();
    // The duration includes the one second of warning, so the run itself takes 4 s. The timeline
    // is: warning from 0 to 1, run from 1 to 5, rest from 5 to 9, warning from 9 to 10, run back
    // from 10 to 14.
    saw->duration = 5;
    saw->targetPos = 2;
    saw->isAxisX = true;
    saw->notice = notice;
    saw->graphic = &blade->transform();
    Frame();  // t = 0.02: first frame, warning at once
    // The saw takes its start from where it stands on the first frame. The second run needs this
    // value to find its way back.
    EXPECT_EQ(saw->startPos, -2);
    EXPECT_TRUE(notice->ActiveSelf());
    RunTo(1.0);
    EXPECT_TRUE(notice->ActiveSelf());
    Frame();  // past 1 s: the run begins
    EXPECT_FALSE(notice->ActiveSelf());
    RunTo(3.0);
    // At 3 s the run is 2 s old out of 4, so the saw is midway between -2 and 2.
    EXPECT_NEAR(go->transform().LocalPosition().x, 0, 0.1);  // halfway along a 4 s run
    EXPECT_NE(blade->transform().LocalEulerAngles().z, 0);
    RunTo(5.1);
    EXPECT_EQ(go->transform().LocalPosition().x, 2);
    EXPECT_NEAR(blade->transform().LocalEulerAngles().z, 0, 1e-4);  // the blade stopped
    RunTo(8.9);
    EXPECT_FALSE(notice->ActiveSelf());
    RunTo(9.1);
    EXPECT_TRUE(notice->ActiveSelf());  // next warning at 9 s
    RunTo(14.1);
    EXPECT_EQ(go->transform().LocalPosition().x, -2);  // second run back to the start
}

TEST_F(SawLaserDoorTest, SawSoundFollowsTheSoundSetting) {
    engine::AudioSettings quiet = engine::DefaultAudioSettings();
    // The null backend needs no sound device, yet the sources still keep their playing state,
    // which is all this test reads.
    quiet.backend = engine::AudioBackendKind::Null;
    engine_->AddSystem<engine::AudioSystem>(quiet);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        game::UserConfig::Instance().SetSound(on);
        GameObject* go = GameObject::Create("Saw");
        auto* source = go->AddComponent<engine::AudioSource>();
        // With play on awake off, a playing source can only have been started by the saw. With the
        // loop on, a silent one has been stopped by the saw and has not just reached the end of
        // its clip.
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        source->SetClip(engine::AudioClip::FromSamples("saw", 1000, 1, std::vector<int16_t>(20000, 500)));
        auto* saw = go->AddComponent<game::Saw>();
        saw->duration = 3;
        saw->targetPos = 1;
        // The clock runs on from one pass to the next, so the times below are counted from the
        // creation of each saw.
        const double t0 = engine_->GameTime();
        Frame();
        // Nobody assigned the source: the saw picked up the one on its own object.
        EXPECT_EQ(saw->audioSource.Get(), source);
        // A duration of 3 means 1 s of warning and 2 s of running, so this is halfway through the
        // run, and half a second past the arrival follows below.
        RunTo(t0 + 2.0);  // running
        EXPECT_EQ(source->IsPlaying(), on);
        RunTo(t0 + 3.5);  // arrived: stopped
        EXPECT_FALSE(source->IsPlaying());
        engine::Object::Destroy(go);
        Frame();
    }
}

TEST_F(SawLaserDoorTest, SawTouchLosesTheLevel) {
    GameObject* go = GameObject::Create("Saw");
    go->transform().SetPosition({5, 5, 0});
    auto* saw = go->AddComponent<game::Saw>();
    GameObject* dog = Prop("Dog", {0, 0});
    Frame();
    saw->OnTriggerEnter2D(dog->transform().Find("HeadPoint")->gameObject().GetComponent<engine::Collider2D>());
    // The loss comes before InteractObject, the same order the spike keeps, so the dog already
    // knows it has lost when it is told to pull back.
    EXPECT_EQ(Only({"event:EndGame=false", "event:InteractObject"}),
              (std::vector<std::string>{"event:EndGame=false", "event:InteractObject"}));
}

class LaserTest : public SawLaserDoorTest {
protected:
    // A laser at the origin pointing along +x, blocked by walls, enemies and the nose.
    game::Lazer* MakeLaser(bool autoStart) {
        GameObject* go = GameObject::Create("Laser");
        GameObject* start = GameObject::Create("Start", &go->transform());
        GameObject* sparks = GameObject::Create("Sparks", &go->transform());
        auto* fx = sparks->AddComponent<engine::ParticleSystem>();
        // The sparks start out stopped, so when a test finds them playing, it was the laser that
        // started them.
        fx->Stop(true);
        auto* laser = go->AddComponent<game::Lazer>();
        laser->autoStart = autoStart;
        laser->pointStart = &start->transform();
        laser->lineRenderer = go->AddComponent<engine::LineRenderer>();
        laser->hitVfx = fx;
        // The beam's ray sees only these layers. Anything on another layer lets it pass and cannot
        // shorten it.
        laser->layerMaskBlockLaser = engine::Layers::GetMask({"Wall", "Character", "Player"});
        return laser;
    }
};

TEST_F(LaserTest, StopsAtTheNearestHitAndDrawsFifteenUnitsWithoutOne) {
    game::Lazer* laser = MakeLaser(true);
    Frame();
    EXPECT_EQ(laser->lineRenderer->PositionCount(), 2);
    EXPECT_EQ(laser->lineRenderer->GetPosition(1), Vec3(15, 0, 0));
    EXPECT_TRUE(laser->hitVfx->IsPlaying());

    GameObject* enemy = Prop("Enemy", {6, 0});
    Prop("Wall", {3, 0});  // face at 2.8, nearer than the enemy
    Frame(2);
    // The wall's centre is at 3 and its face 0.2 nearer, which gives 2.8. Beam and sparks must end
    // at the same point.
    EXPECT_NEAR(laser->lineRenderer->GetPosition(1).x, 2.8f, 1e-3);
    EXPECT_NEAR(laser->hitVfx->transform().Position().x, 2.8f, 1e-3);
    // The enemy at 6 is in line with the beam but behind the wall. Only the nearest hit is acted
    // on, so it has to survive.
    EXPECT_FALSE(enemy->IsDestroying());
    EXPECT_EQ(Count("event:KillEnemy"), 0u);
}

TEST_F(LaserTest, KillsTheEnemyItReachesAndLosesOnEveryFrameOnTheNose) {
    game::Lazer* laser = MakeLaser(true);
    engine::Ref<GameObject> enemy = Prop("Enemy", {6, 0});
    Frame(2);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(Count("event:KillEnemy"), 1u);

    // A nose tip held in the beam at x = 4 (a dog would pull it out after the first loss).
    GameObject* tip = GameObject::Create("HeadPoint");
    tip->SetTag("Player");
    // The layer makes the tip visible to the laser's mask; without it the beam would run straight
    // through.
    tip->SetLayer(engine::Layers::NameToLayer("Player"));
    tip->transform().SetPosition({4, 0, 0});
    auto* c = tip->AddComponent<engine::CircleCollider2D>();
    c->radius = 0.1f;
    c->isTrigger = true;
    Frame(3);
    // Three frames give three losses: the laser does not remember that it has already hit the
    // nose, so listeners must cope with a repeated loss.
    EXPECT_EQ(Count("event:EndGame=false"), 3u);
    // The beam ends on the edge of the circle, not at its centre: 4 - 0.1 = 3.9.
    EXPECT_NEAR(laser->lineRenderer->GetPosition(1).x, 3.9f, 1e-3);
}

TEST_F(LaserTest, PlayDrawsTheBeamWithoutSparks) {
    game::Lazer* laser = MakeLaser(false);
    Frame();
    // An idle laser keeps a single point, too few to draw a line. A second point means that the
    // beam is on.
    EXPECT_EQ(laser->lineRenderer->PositionCount(), 1);
    Frame(3);
    EXPECT_EQ(laser->lineRenderer->PositionCount(), 1);
    // Play is called by its registered name, so this also fails if the name is no longer
    // registered.
    ASSERT_TRUE(engine::TypeRegistry::Call(*laser, "Play"));
    Frame();
    EXPECT_EQ(laser->lineRenderer->PositionCount(), 2);
    EXPECT_EQ(laser->lineRenderer->GetPosition(1), Vec3(15, 0, 0));
    // This differs from a laser with autoStart, whose sparks play even when the beam hits nothing.
    EXPECT_FALSE(laser->hitVfx->IsPlaying());
}

TEST_F(SawLaserDoorTest, DoorColliderBlocksUntilTheSlideHasEnded) {
    GameObject* go = GameObject::Create("Door");
    GameObject* leaf = Prop("Wall", {0, 0}, go);
    auto* door = go->AddComponent<game::Door>();
    door->door = &leaf->transform();
    door->col2D = leaf->GetComponent<engine::Collider2D>();
    // The target is a local position, measured from the door root that the leaf hangs under.
    door->targetPos = {0, 3, 0};
    door->duration = 1;
    Frame();
    ASSERT_TRUE(engine::TypeRegistry::Call(*door, "Move"));
    RunTo(0.9);
    // At 0.9 s the leaf has covered more than 2 of its 3 units, yet it must go on blocking. The
    // collider is switched off at the end of the slide, not along the way.
    EXPECT_TRUE(door->col2D->Enabled());
    EXPECT_GT(leaf->transform().LocalPosition().y, 2.0f);
    RunTo(1.1);
    EXPECT_EQ(leaf->transform().LocalPosition(), Vec3(0, 3, 0));
    EXPECT_FALSE(door->col2D->Enabled());
}

TEST_F(SawLaserDoorTest, AuthoredSwitchOpensTheDoorAndStartsTheLaser) {
    GameObject* level = LoadLevel("Levels/LevelSwitchDoor");
    ASSERT_TRUE(level);
    Frame();
    auto* door = level->transform().Find("Door")->gameObject().GetComponent<game::Door>();
    auto* laser = level->transform().Find("Laser")->gameObject().GetComponent<game::Lazer>();
    ASSERT_TRUE(door && laser);
    EXPECT_FALSE(laser->autoStart);
    StartStretchRight();
    // The same bounded wait as GrowUntil in the item tests: a nose that misses the switch fails
    // the check below and does not hang the test.
    for (int i = 0; i < 60 && Count("sound:Switch") == 0; ++i) Frame();
    ASSERT_EQ(Count("sound:Switch"), 1u);
    // The switch starts the laser by turning autoStart on, and the beam already has its second
    // point when the loop ends.
    EXPECT_TRUE(laser->autoStart);
    EXPECT_EQ(laser->lineRenderer->PositionCount(), 2);
    EXPECT_FALSE(Dog()->returning);  // a switch is an item: the nose goes on
    // Counted from the touch of the switch, as the stretch before it takes a varying number of
    // frames. The wait lets the slide finish, after which the collider is off.
    RunTo(engine_->GameTime() + 1.1);
    EXPECT_FALSE(door->col2D->Enabled());
}

}  // namespace gameplay_test
