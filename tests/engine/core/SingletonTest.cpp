/*
 * Checks how Singleton managers are found, created, kept and replaced across scene changes.
 * Instance returns the existing manager, or makes one if the type allows creation on demand. By
 * default a manager's object persists through scene loads, and a second manager then removes its
 * own object; canDestroyOnLoad ties it to its scene instead. Scene switches and the removal of
 * duplicates take effect during Engine::Step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Singleton.h"

using namespace engine;

namespace game {
class TestManager : public Singleton<TestManager> {
public:
    // Opts in to creation by Instance. SceneBoundManager leaves it out, so its lookup gives null
    // when no instance exists.
    static constexpr bool kCreatedOnDemand = true;
};
class SceneBoundManager : public Singleton<SceneBoundManager> {};
}  // namespace game

using game::SceneBoundManager;
using game::TestManager;

TEST(Singleton, OnDemandManagerIsCreatedNamedAndSurvivesSceneChanges) {
    Engine engine;
    engine.Scenes().Register(0, {"A", [] {}, {}});
    engine.Scenes().Register(1, {"B", [] {}, {}});
    engine.Scenes().LoadSceneNow(0);
    TestManager* m = TestManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().Name(), "TestManager");
    EXPECT_EQ(TestManager::Instance(), m);
    engine.Scenes().LoadScene(1);
    engine.Step(0.02f);
    EXPECT_EQ(TestManager::Instance(), m);
    EXPECT_TRUE(m->gameObject().IsPersistent());
}

TEST(Singleton, SecondInstanceInNewSceneDestroysItsOwnObject) {
    Engine engine;
    engine.Scenes().Register(0, {"A", [] { GameObject::Create("GM")->AddComponent<TestManager>(); }, {}});
    engine.Scenes().Register(1, {"B", [] { GameObject::Create("GM2")->AddComponent<TestManager>(); }, {}});
    engine.Scenes().LoadSceneNow(0);
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    // The name shows that Instance found the manager built by the scene; one made on demand would
    // be called TestManager.
    EXPECT_EQ(first->gameObject().Name(), "GM");
    engine.Scenes().LoadScene(1);
    engine.Step(0.02f);
    // The duplicate wakes while scene B is being built, and its destruction is deferred, so a
    // further frame is allowed before GM2 is looked up.
    engine.Step(0.02f);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(GameObject::Find("GM2"), nullptr);
}

TEST(Singleton, DestroyedInstanceCountsAsEmptyAndCanDestroyOnLoadStaysWithScene) {
    Engine engine;
    engine.Scenes().Register(0, {"A",
                                 [] {
                                     auto* go = GameObject::Create("SB");
                                     // AddComponent on an active object wakes the component at
                                     // once, before canDestroyOnLoad could be set. Keeping the
                                     // object inactive delays Awake until the flag is in place.
                                     go->SetActive(false);
                                     go->AddComponent<SceneBoundManager>()->canDestroyOnLoad = true;
                                     go->SetActive(true);
                                 },
                                 {}});
    engine.Scenes().Register(1, {"B", [] {}, {}});
    engine.Scenes().LoadSceneNow(0);
    SceneBoundManager* a = SceneBoundManager::Instance();
    EXPECT_EQ(a->gameObject().Name(), "SB");
    EXPECT_FALSE(a->gameObject().IsPersistent());
    // The manager dies with scene A, so the pointer a must not be used from here on.
    engine.Scenes().LoadScene(1);
    engine.Step(0.02f);
    // Gone with its scene, and a lookup does not make another.
    EXPECT_EQ(SceneBoundManager::Instance(), nullptr);
    EXPECT_EQ(GameObject::Find("SceneBoundManager"), nullptr);
    // A manager handed to the scene later is found.
    auto* handed = GameObject::Create("Handed")->AddComponent<SceneBoundManager>();
    EXPECT_EQ(SceneBoundManager::Instance(), handed);
}
