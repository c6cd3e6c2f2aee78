/*
 * Checks delayed calls, repeating calls and coroutines against frames of a fixed 0.1 s. Timed
 * records when its methods and routine stages run, and the fixture registers it because Invoke
 * finds methods by name through the TypeRegistry. A routine runs up to its first co_await as soon
 * as StartCoroutine is called; after that it moves on only during Engine::Step or Run.
 * Deactivating or destroying the owner ends its routines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/Scheduler.h"

using namespace engine;

namespace {
struct Timed : Component {
    std::vector<double> fired;
    int repeats = 0;
    std::vector<std::string> steps;
    // Stores the game time instead of a count, so the test can check both that the call came once
    // and when it came.
    void OnWin() { fired.push_back(Time::Seconds()); }
    void Tick() { ++repeats; }

    Routine Sequence() {
        steps.push_back("begin@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        steps.push_back("frame@" + std::to_string(Time::FrameCount()));
        co_await WaitSeconds(0.5);
        steps.push_back("half@" + std::to_string(Time::FrameCount()));
        // In the test this already holds when the wait is reached in frame 7, yet the routine goes
        // on in frame 8: a wait costs at least one frame.
        co_await WaitUntil([this] { return repeats >= 3; });
        steps.push_back("cond@" + std::to_string(Time::FrameCount()));
    }
    Routine Forever(int* counter) {
        for (;;) {
            // Counts before waiting, so starting the routine adds one at once and each later frame
            // adds one more.
            ++*counter;
            co_await NextFrame();
        }
    }
    Routine RealWait(bool* done) {
        co_await WaitRealSeconds(0.25);
        *done = true;
    }
};

struct Op : AsyncOperation {
    // Flipped by hand in the test to choose the frame in which the waiting routine may go on.
    bool done = false;
    bool IsDone() const override { return done; }
};

class Scheduling : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        TypeRegistry::Register<Timed>("Timed")
            .Base<Component>()
            .Method("OnWin", &Timed::OnWin)
            .Method("Tick", &Timed::Tick);
    }
    Engine engine;
    const float dt = 0.1f;
};
}  // namespace

TEST_F(Scheduling, DelayedCallRunsOnceAtItsTime) {
    auto* t = GameObject::Create("GM")->AddComponent<Timed>();
    t->Invoke("OnWin", 1.0f);
    EXPECT_TRUE(t->IsInvoking("OnWin"));
    engine.Run(0.85, dt);  // nine frames: 0.9 s
    EXPECT_TRUE(t->fired.empty());
    engine.Run(0.5, dt);
    ASSERT_EQ(t->fired.size(), 1u);
    // Game time is a sum of 0.1f steps, which is not exactly 1.0, hence the tolerance.
    EXPECT_NEAR(t->fired[0], 1.0, 1e-5);
    EXPECT_FALSE(t->IsInvoking("OnWin"));
}

TEST_F(Scheduling, RepeatingCallAndCancelByName) {
    auto* t = GameObject::Create("A")->AddComponent<Timed>();
    t->InvokeRepeating("Tick", 0.2f, 0.3f);
    engine.Run(1.0, dt);  // at 0.2, 0.5, 0.8
    EXPECT_EQ(t->repeats, 3);
    t->CancelInvoke("Tick");
    EXPECT_FALSE(t->IsInvoking());
    // Without the cancel, further ticks would fall due at 1.1, 1.4 and 1.7 s and raise the count.
    engine.Run(1.0, dt);
    EXPECT_EQ(t->repeats, 3);
}

TEST_F(Scheduling, UnknownOperationIsReportedNotFatal) {
    auto* t = GameObject::Create("A")->AddComponent<Timed>();
    t->Invoke("NoSuchThing", 0.0f);
    engine.Step(dt);
    // The failed call is dropped rather than kept for another try.
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(Scheduling, RoutineWaitsFramesGameSecondsAndConditions) {
    auto* t = GameObject::Create("A")->AddComponent<Timed>();
    // Moves the frame count to 1 first, so the frame numbers in the expected steps start from
    // there.
    engine.Step(dt);  // frame 1
    t->StartCoroutine(t->Sequence());
    t->InvokeRepeating("Tick", 0.0f, 0.1f);
    engine.Run(2.0, dt);
    // Begins at once in frame 1, next frame is 2, 0.5 s later is frame 7; the
    // condition (3 ticks, at frames 2, 3, 4) already holds at frame 8.
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin@1", "frame@2", "half@7", "cond@8"}));
}

TEST_F(Scheduling, RoutinesStopWhenOwnerDeactivatedOrDestroyed) {
    auto* t = GameObject::Create("A")->AddComponent<Timed>();
    int counter = 0;
    t->StartCoroutine(t->Forever(&counter));
    engine.Step(dt);
    engine.Step(dt);
    // One count from the start and one from each of the two frames.
    EXPECT_EQ(counter, 3);
    t->gameObject().SetActive(false);
    engine.Step(dt);
    EXPECT_EQ(counter, 3);
    // Reactivation does not revive the stopped routine. A new one has to be started, and its
    // immediate first pass makes the count 4.
    t->gameObject().SetActive(true);
    t->StartCoroutine(t->Forever(&counter));
    EXPECT_EQ(counter, 4);
    Object::Destroy(&t->gameObject());
    engine.Step(dt);
    engine.Step(dt);
    EXPECT_EQ(counter, 4);
    // Checks the scheduler itself: a routine that was merely skipped would leave the counter at 4
    // as well, but would still be held here.
    EXPECT_EQ(engine.GetScheduler().RoutineCount(), 0u);
}

TEST_F(Scheduling, RealTimeWaitIgnoresTimeScaleAndAsyncWaits) {
    auto* t = GameObject::Create("A")->AddComponent<Timed>();
    bool realDone = false;
    engine.SetTimeScale(0);
    t->StartCoroutine(t->RealWait(&realDone));
    // Three frames of 0.1 s pass the 0.25 s wait while game time stands still.
    engine.Run(0.3, dt);
    EXPECT_TRUE(realDone);
    EXPECT_DOUBLE_EQ(engine.GameTime(), 0.0);

    auto op = std::make_shared<Op>();
    struct Waiter : Component {
        bool resumed = false;
        Routine Go(std::shared_ptr<AsyncOperation> o) {
            co_await WaitAsync(o);
            resumed = true;
        }
    };
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Go(op));
    // The time scale is still 0, so what wakes this routine is the operation alone. It is looked
    // at during a frame: setting done resumes nothing until the next Step.
    engine.Step(dt);
    EXPECT_FALSE(w->resumed);
    op->done = true;
    engine.Step(dt);
    EXPECT_TRUE(w->resumed);
}
