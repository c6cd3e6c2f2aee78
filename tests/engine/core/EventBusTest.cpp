/*
 * Checks the engine's event bus, where callbacks subscribed under a string name run inside Emit
 * and read the value or integers stored under that name. Some tests collect the calls in a shared
 * vector and compare it with the exact expected order. Others cover when subscriptions take
 * effect, how an owner's destruction silences its callbacks, and what an emission leaves in the
 * event log file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Listen(const std::string& ev) {
        // The component is passed as the owner as well as captured. The callback uses this, so it
        // must not run once the component is gone, and the owner is how the bus can tell.
        Engine::Current().Events().Subscribe(
            ev, [this, ev] { log->push_back(id + ":" + ev); }, this);
    }
};

class Bus : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below the engine, which has to be constructed before the reference is taken.
    EventBus& bus = engine.Events();
    std::vector<std::string> log;
    Listener* Make(const std::string& id) {
        auto* l = GameObject::Create(id)->AddComponent<Listener>();
        // Set before any emission, because the callback writes through this pointer without
        // checking it.
        l->log = &log;
        l->id = id;
        return l;
    }
};
}  // namespace

TEST_F(Bus, EmitWithoutListenersDoesNothing) {
    bus.Emit("RecycleLevel");
    EXPECT_EQ(bus.ListenerCount("RecycleLevel"), 0u);
    EXPECT_FALSE(bus.GetBool("RecycleLevel"));
}

TEST_F(Bus, SynchronousInSubscriptionOrderWithNestedEmission) {
    // Eating the last candy: "EatCandy" listener emits "EndGame", which completes
    // before the rest of "EatCandy" runs.
    bus.Subscribe("EatCandy", [&] {
        log.push_back("rules:EatCandy");
        // The nested Emit returns only after the EndGame listener has run, which puts the dog's
        // line between the two rules lines.
        bus.Emit("EndGame", true);
        log.push_back("rules:after");
    });
    bus.Subscribe("EatCandy", [&] { log.push_back("second:EatCandy"); });
    bus.Subscribe("EndGame",
                  [&] { log.push_back(std::string("dog:EndGame=") + (bus.GetBool("EndGame") ? "1" : "0")); });
    bus.Emit("EatCandy");
    EXPECT_EQ(log, (std::vector<std::string>{"rules:EatCandy", "dog:EndGame=1", "rules:after", "second:EatCandy"}));
}

TEST_F(Bus, ValueReadInsideListenerIsTheOneBeingDelivered) {
    std::vector<bool> seen;
    bus.Subscribe("EndGame", [&] { seen.push_back(bus.GetBool("EndGame")); });
    bus.Emit("EndGame", true);
    bus.Emit("EndGame", false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(bus.GetBool("EndGame")) << "stored data persists until the next store";
}

TEST_F(Bus, DataGroupStoredAndReadByPosition) {
    bus.SetData("ChangeSkin", {0, 7});
    int kind = -1, id = -1;
    bus.Subscribe("ChangeSkin", [&] {
        kind = bus.GetDataInt("ChangeSkin", 0);
        id = bus.GetDataInt("ChangeSkin", 1);
    });
    // Emitting without a value leaves the stored group in place for the listener to read.
    bus.Emit("ChangeSkin");
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(id, 7);
    // A position past the two stored numbers reads as 0.
    EXPECT_EQ(bus.GetDataInt("ChangeSkin", 5), 0);
}

TEST_F(Bus, DestroyedOwnersAreSkippedInactiveOwnersAreCalled) {
    auto* oldLevel = Make("old");
    oldLevel->Listen("EndGame");
    auto* dog = Make("dog");
    dog->Listen("EndGame");

    Object::Destroy(&oldLevel->gameObject());
    // Waiting for destruction already counts as gone.
    bus.Emit("EndGame", false);
    // The step carries out the pending destruction, so the second emission tests an owner that is
    // really gone, where the first tested one still waiting.
    engine.Step(0.02f);
    dog->gameObject().SetActive(false);  // poison deactivates the dog
    bus.Emit("EndGame", false);
    // One dog entry for each emission, the second while its object is inactive, and none from the
    // old level.
    EXPECT_EQ(log, (std::vector<std::string>{"dog:EndGame", "dog:EndGame"}));
    EXPECT_EQ(bus.ListenerCount("EndGame"), 1u);
}

TEST_F(Bus, SubscribeDuringEmissionWaitsForNextEmissionAndUnsubscribeWorks) {
    int late = 0;
    ListenerId first = bus.Subscribe("Tick", [&] { bus.Subscribe("Tick", [&] { ++late; }); });
    bus.Emit("Tick");
    EXPECT_EQ(late, 0);
    // With the outer listener removed, the second Tick runs just the inner one that the first Tick
    // added, so late becomes 1.
    bus.Unsubscribe("Tick", first);
    bus.Emit("Tick");
    EXPECT_EQ(late, 1);
}

TEST_F(Bus, EmissionsAreWrittenToTheEventLogWithTheirData) {
    std::string path = ::testing::TempDir() + "/bus-events-" + std::to_string(getpid()) + ".jsonl";
    ASSERT_TRUE(engine.Log().Open(path));
    bus.Emit("LoadLevel");
    bus.Emit("EndGame", true);
    bus.SetData("ChangeDecor", {2, 3});
    bus.Emit("ChangeDecor");
    engine.Log().Close();
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::string text(buf, n);
    // These matches are on raw text, so they depend on the order of the keys and on there being no
    // spaces. A flag is written as a bare true and a data group as an array.
    EXPECT_NE(text.find(R"("kind":"event","name":"LoadLevel")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("name":"EndGame","data":true)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("name":"ChangeDecor","data":[2,3])"), std::string::npos) << text;
}
