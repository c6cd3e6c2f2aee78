/*
 * Builds object trees from prefab JSON in a live engine and compares them with what the JSON
 * describes. Tests load a fixture through Resources or hand inline text to Prefab::Parse, then
 * call Instantiate or Spawn and follow the references, callbacks and poses of the objects they
 * get; one goes through a scene entry instead. Broken prefabs must stop earlier, while loading,
 * with an error that names the problem and no object left in the scene. The fixture class resets
 * process-wide state around each test, so types and the resource root are set up afresh and tests
 * do not depend on their order.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace assets_test;

namespace {

class PrefabTest : public ::testing::Test {
protected:
    // Types are registered and the root is set after the reset, so whatever the reset clears
    // cannot take them away again.
    void SetUp() override {
        ProcessState::Reset();
        RegisterTestTypes();
        Debug::SetConsole(false);
        // The macro must be a string literal, since the compiler joins it with the folder part
        // that follows.
        Resources::SetRoot(SNOUT_SOURCE_DIR "/tests/engine/assets/fixtures");
    }
    // The console flag and the registered types belong to the process, not to this object, so they
    // are put back for tests of other fixtures that run in the same process.
    void TearDown() override {
        ProcessState::Reset();
        Debug::SetConsole(true);
    }
    size_t SceneObjects() {
        size_t n = 0;
        // The comma operator counts the object first and then makes true the callback's result.
        GameObject::ForEach([&](GameObject&) { return ++n, true; });
        return n;
    }
    // Being a member, the engine is constructed before SetUp and destroyed after TearDown, so both
    // resets run while it is alive.
    Engine engine;
};

}  // namespace

// Checks one fixture from the root's own data down to its callbacks. The order matters: callbacks
// are invoked only after the authored values have been compared, because they change moved and
// said.
TEST_F(PrefabTest, InstantiatesEveryKindOfField) {
    auto prefab = Resources::Load<Prefab>("Levels/Level1");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->NodeCount(), 4u);
    GameObject* root = prefab->Instantiate();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "Level1");
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_EQ(root->transform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(root->transform().LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform().LocalScale(), Vec3(2, 2, 2));

    auto* g = root->GetComponent<Gadget>();
    ASSERT_TRUE(g);
    Transform* panel = root->transform().Find("Panel");
    Transform* button = root->transform().Find("Panel/Button");
    // Both pointers are dereferenced from here on, so a missing child has to end the test instead
    // of crashing it.
    ASSERT_TRUE(panel && button);
    EXPECT_EQ(panel->gameObject().Tag(), "Menu");
    EXPECT_EQ(button->gameObject().Layer(), 3);
    EXPECT_FLOAT_EQ(g->duration, 1.5f);
    EXPECT_EQ(g->count, 7);
    EXPECT_TRUE(g->open);
    EXPECT_EQ(g->label, "door");
    EXPECT_EQ(g->v2, Vec2(1, 2));
    EXPECT_EQ(g->v3, Vec3(1, 0, 3));
    EXPECT_FLOAT_EQ(g->color.r, 1.0f);
    // An alpha of 128 out of 255 is about 0.50196, and the tolerance is tight enough to tell that
    // from a rounded 0.5.
    EXPECT_NEAR(g->color.a, 128.0f / 255.0f, 1e-6f);
    // The field is a quaternion, so the angle is recomputed from it and can differ slightly from
    // the authored 45 degrees.
    EXPECT_NEAR(g->turn.EulerAngles().z, 45.0f, 1e-3f);
    // Layers 0 and 5 give bits 1 and 32, so the mask value is 33.
    EXPECT_EQ(g->mask.value, (1u << 0) | (1u << 5));
    // Run has the value 3, not 1, so reading an enum by its position in the list would fail here.
    EXPECT_EQ(g->mode, Mode::Run);
    EXPECT_EQ(g->list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g->stats.hp, 9);
    EXPECT_EQ(g->stats.weights, std::vector<float>{0.5f});
    ASSERT_TRUE(g->note);
    EXPECT_EQ(g->note->text, "hello dog\n");

    // References land on this instance's objects.
    EXPECT_EQ(g->target.Get(), &button->gameObject());
    // The declared Ref type decides what a reference yields: target gives the object, pivot a
    // transform and other a Gadget component.
    EXPECT_EQ(g->pivot.Get(), panel);
    EXPECT_EQ(g->other.Get(), button->gameObject().GetComponent<Gadget>());
    ASSERT_EQ(g->items.size(), 2u);
    EXPECT_EQ(g->items[0].Get(), &panel->gameObject());
    // An empty reference keeps its slot in the list: the size is still 2 and the second entry is
    // simply unset.
    EXPECT_FALSE(g->items[1]);

    // The setter property ran, on a component left disabled as authored.
    auto* dial = button->gameObject().GetComponent<Dial>();
    ASSERT_TRUE(dial);
    // The value is private in Dial and starts at 0, so 0.25 can only have arrived through
    // SetValue.
    EXPECT_FLOAT_EQ(dial->Value(), 0.25f);
    EXPECT_FALSE(dial->Enabled());

    // Awake and OnEnable saw complete data; the inactive child did not wake.
    EXPECT_TRUE(g->targetSeenInAwake);
    // The probe starts at -1 and duration at 0, so 1.5 shows that OnEnable ran, and that it ran
    // after the field was written.
    EXPECT_FLOAT_EQ(g->durationSeenInEnable, 1.5f);
    // Exactly one call: building the tree must not switch the component on, off and on again.
    EXPECT_EQ(g->enables, 1);
    auto* hidden = root->transform().Find("Hidden")->gameObject().GetComponent<Gadget>();
    EXPECT_FALSE(hidden->Awoken());

    // The authored callback list calls the right components with their arguments.
    ASSERT_EQ(g->onOpen.Count(), 3u);
    g->onOpen.Invoke();
    auto* bg = button->gameObject().GetComponent<Gadget>();
    // Three entries have three effects. One says "hi", one moves the root's gadget by 1, so the 4
    // comes from a single Add with the argument 4.
    EXPECT_EQ(bg->moved, 4);
    EXPECT_EQ(bg->said, "hi");
    EXPECT_EQ(g->moved, 1);

    // A second instance is independent of the first.
    GameObject* again = prefab->Instantiate(nullptr, {9, 9, 0}, Quat::Identity());
    auto* g2 = again->GetComponent<Gadget>();
    EXPECT_EQ(again->transform().LocalPosition(), Vec3(9, 9, 0));
    EXPECT_EQ(g2->target.Get(), &again->transform().Find("Panel/Button")->gameObject());
    g2->onOpen.Invoke();
    // Had the second instance kept references to the first, this would now be 8 and the new
    // button's gadget would still be at 0.
    EXPECT_EQ(bg->moved, 4);
    EXPECT_EQ(again->transform().Find("Panel/Button")->gameObject().GetComponent<Gadget>()->moved, 4);
}

// Writes the loaded prefab out as text, parses that text again and builds both. The trees are
// compared as strings, so a difference shows up readably in the failure message.
TEST_F(PrefabTest, SourceRoundTripsToTheSameTree) {
    auto a = Resources::Load<Prefab>("Levels/Level1");
    ASSERT_TRUE(a);
    PrefabError err;
    auto b = Prefab::Parse(a->Source().dump(2), "copy", &err);
    ASSERT_TRUE(b) << err.Message();
    // Flattens a tree to one entry per object with its path, tag, layer, active flag and component
    // count. Field values are not part of it.
    auto describe = [](GameObject* root) {
        std::string out;
        GameObject::ForEach([&](GameObject& go) {
            // Objects are picked by the name of their root, not by its identity, so two live
            // instances of the same prefab would both be described.
            if (go.transform().Root().gameObject().Name() != root->Name()) return true;
            out += go.transform().Path() + "|" + go.Tag() + "|" + std::to_string(go.Layer()) + "|" +
                   std::to_string(go.ActiveSelf()) + "|" + std::to_string(go.Components().size()) + ";";
            return true;
        });
        return out;
    };
    GameObject* ia = a->Instantiate();
    std::string da = describe(ia);
    // The first instance has to be gone before the second is built. Both roots have the same name,
    // so describe would otherwise list both trees and the strings would differ.
    Object::DestroyImmediate(ia);
    GameObject* ib = b->Instantiate();
    EXPECT_EQ(describe(ib), da);
    // The description leaves out field values, so one nested value is sampled here.
    EXPECT_EQ(ib->GetComponent<Gadget>()->stats.hp, 9);
}

TEST_F(PrefabTest, NestedPrefabsKeepTheirOwnReferencesAndTakeOverrides) {
    auto w = Resources::Load<Prefab>("Props/Wrapper");
    ASSERT_TRUE(w);
    // A prefab used twice is listed twice; duplicates are not merged.
    EXPECT_EQ(w->NestedPrefabs(), (std::vector<std::string>{"Props/Saw", "Props/Saw"}));
    GameObject* root = w->Instantiate();
    Transform* sawA = root->transform().Find("SawA");
    Transform* sawB = root->transform().Find("SawB");
    ASSERT_TRUE(sawA && sawB);
    EXPECT_EQ(sawA->LocalPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(sawA->gameObject().Tag(), "Hazard");
    // The active flag differs between the two copies, so an override on one must not leak into the
    // shared prefab or the other copy.
    EXPECT_TRUE(sawA->gameObject().ActiveSelf());
    EXPECT_FALSE(sawB->gameObject().ActiveSelf());
    ASSERT_TRUE(sawB->Find("Extra"));

    // Inside each copy, "Blade" means that copy's blade.
    auto* a = sawA->gameObject().GetComponent<Gadget>();
    EXPECT_EQ(a->target.Get(), &sawA->Find("Blade")->gameObject());
    auto* b = sawB->gameObject().GetComponent<Gadget>();
    EXPECT_EQ(b->target.Get(), &sawB->Find("Blade")->gameObject());
    // The callbacks came with the nested prefab too. Invoking those of the first copy may move
    // only that copy's gadget, so the second stays at 0.
    a->onOpen.Invoke();
    EXPECT_EQ(a->moved, 1);
    EXPECT_EQ(b->moved, 0);

    // The outer file reaches into the copies by path.
    auto* g = root->GetComponent<Gadget>();
    EXPECT_EQ(g->target.Get(), &sawB->Find("Blade")->gameObject());
    EXPECT_EQ(g->other.Get(), a);
    // The size is asserted first because the next lines index into the list.
    ASSERT_EQ(g->items.size(), 3u);
    EXPECT_EQ(g->items[1].Get(), &sawB->Find("Extra")->gameObject());
    // A reference can also name the root of the outer prefab itself.
    EXPECT_EQ(g->items[2].Get(), root);
}

// Components the outer file adds to a nested copy resolve their paths from the outer
// file's root, like every other field it writes, also when that file is nested again.
TEST_F(PrefabTest, ComponentsAddedToANestedCopyResolveFromTheOuterFile) {
    auto outer = Resources::Load<Prefab>("Props/AddsToCopy");
    ASSERT_TRUE(outer);
    GameObject* root = outer->Instantiate();
    ASSERT_TRUE(root);
    Transform* saw = root->transform().Find("SawC");
    ASSERT_TRUE(saw);
    // The indexes below rely on the order of components: those of the nested prefab come first,
    // the added ones after them.
    auto gadgets = saw->gameObject().GetComponents<Gadget>();
    ASSERT_EQ(gadgets.size(), 2u);
    // The copy's own component still reads "Blade" from the copy's root.
    EXPECT_EQ(gadgets[0]->target.Get(), &saw->Find("Blade")->gameObject());
    Gadget* added = gadgets[1];
    // Door is a child of the outer root, not of the saw, so a path resolved from the copy would
    // not find it.
    EXPECT_EQ(added->target.Get(), &root->transform().Find("Door")->gameObject());
    EXPECT_EQ(added->pivot.Get(), saw->Find("Blade"));
    // The authored entries are inspected without invoking them, so the target is checked directly
    // and not through its effect.
    ASSERT_EQ(added->onOpen.Authored().size(), 1u);
    EXPECT_EQ(added->onOpen.Authored()[0].target.Get(), &saw->gameObject());
    // One level further out the wrapper's own references still land in its copies.
    Transform* deep = root->transform().Find("Deep");
    ASSERT_TRUE(deep);
    // The expected blade is looked up below Deep, since the wrapper's paths must start at its own
    // root even when that is no longer the top of the tree.
    EXPECT_EQ(deep->gameObject().GetComponent<Gadget>()->target.Get(), &deep->Find("SawB/Blade")->gameObject());
}

// Spawns, recycles and spawns again. The pool keeps free instances per prefab, and the second
// spawn must take the one just returned.
TEST_F(PrefabTest, PoolReusesInstancesAndPlacesThem) {
    auto saw = Resources::Load<Prefab>("Props/Saw");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = saw->Spawn(&parent->transform(), {1, 2, 0}, Quat::Identity());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->transform().Parent(), &parent->transform());
    EXPECT_EQ(a->transform().LocalPosition(), Vec3(1, 2, 0));
    engine.Pool().Recycle(a);
    EXPECT_EQ(engine.Pool().FreeCount(*saw), 1u);
    GameObject* b = saw->Spawn(nullptr, {3, 0, 0}, Quat::Identity());
    // Same address, same object: the recycled instance was handed out again, so its earlier state
    // needs a fresh pose.
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->GetComponent<Gadget>()->enables, 2);  // enable again, no new build
    // The new position replaces the (1, 2, 0) left over from the first use.
    EXPECT_EQ(b->transform().LocalPosition(), Vec3(3, 0, 0));
}

TEST_F(PrefabTest, TransformTypeAndPoseForms) {
    PrefabError err;
    // The pose is written in its short forms, with two numbers for position and scale, and names
    // its type explicitly. The object has no name and no components.
    auto p = Prefab::Parse(
        R"({"transform": {"type": "Transform", "position": [1, 2], "rotation": [0, 0, 30], "scale": [2, 3]}})", "poses",
        &err);
    ASSERT_TRUE(p) << err.Message();
    GameObject* go = p->Instantiate();
    // A prefab without a name gets this default.
    EXPECT_EQ(go->Name(), "GameObject");
    // The missing third scale number becomes 1. A 0 would flatten the object.
    EXPECT_EQ(go->transform().LocalScale(), Vec3(2, 3, 1));
    EXPECT_NEAR(go->transform().LocalEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(PrefabTest, SceneEntryBuildsThePrefabOnLoad) {
    SceneEntry entry = PrefabScene("Props/Wrapper");
    // The scene is named after the last part of the path, so "Props/Wrapper" gives "Wrapper".
    EXPECT_EQ(entry.name, "Wrapper");
    engine.Scenes().Register(0, entry);
    // Nothing has instantiated the prefab so far; the objects looked up below come from this load.
    engine.Scenes().LoadSceneNow(0);
    EXPECT_TRUE(GameObject::Find("Wrapper"));
    EXPECT_TRUE(GameObject::Find("Wrapper/SawA/Blade"));
}

// Every kind of bad prefab fails to load with the file, the JSON path and the reason,
// and leaves nothing in the scene.
TEST_F(PrefabTest, BadPrefabsNameFilePathAndProblem) {
    struct Case {
        const char* name;
        const char* json;
        // Compared in full. Indexes count from 0, and the empty string stands for the document
        // itself.
        const char* pointer;
        const char* what;  // a part of the message
    };
    const Case cases[] = {
        {"malformed", "{\"name\": \"x\",\n \"children\": [}", "", "line 2, column"},
        {"number overflow", "{\"name\": 888.8e6877}", "", "malformed JSON: number overflow"},
        {"not an object", "[1, 2]", "", "expected an object, got an array"},
        {"unknown member", R"({"nmae": "x"})", "/nmae", "unknown member 'nmae'"},
        {"unknown component", R"({"children": [{}, {}, {"components": [{"type": "Nope"}]}]})",
         "/children/2/components/0/type", "unknown component type 'Nope'"},
        {"abstract component", R"({"components": [{"type": "Abstract"}]})", "/components/0/type", "abstract"},
        {"transform as component", R"({"components": [{"type": "Transform"}]})", "/components/0/type",
         "is a transform"},
        {"unknown field", R"({"children": [{"components": [{"type": "Gadget", "fields": {"sped": 1}}]}]})",
         "/children/0/components/0/fields/sped", "Gadget has no field 'sped'"},
        {"wrong type",
         R"({"children": [{}, {}, {"components": [{"type": "Gadget", "fields": {"duration": "fast"}}]}]})",
         "/children/2/components/0/fields/duration", "expected a number, got a string \"fast\""},
        {"fraction for int", R"({"components": [{"type": "Gadget", "fields": {"count": 1.5}}]})",
         "/components/0/fields/count", "expected an integer"},
        {"bad list element", R"({"components": [{"type": "Gadget", "fields": {"list": [1, "two"]}}]})",
         "/components/0/fields/list/1", "expected an integer"},
        {"unknown enum", R"({"components": [{"type": "Gadget", "fields": {"mode": "Fly"}}]})",
         "/components/0/fields/mode", "unknown Mode value 'Fly' (one of Idle, Run)"},
        {"unknown layer", R"({"layer": "Lava"})", "/layer", "unknown layer 'Lava'"},
        {"bad colour", R"({"components": [{"type": "Gadget", "fields": {"color": "red"}}]})",
         "/components/0/fields/color", "colour"},
        {"unknown record member", R"({"components": [{"type": "Gadget", "fields": {"stats": {"hp": 1, "mp": 2}}}]})",
         "/components/0/fields/stats/mp", "Stats has no field 'mp'"},
        {"unresolved reference",
         R"({"children": [{"name": "A"}], "components": [{"type": "Gadget", "fields": {"target": "A/B"}}]})",
         "/components/0/fields/target", "no object at path 'A/B'"},
        {"ambiguous reference",
         R"({"children": [{"name": "A"}, {"name": "A"}], "components": [{"type": "Gadget", "fields": {"target": "A"}}]})",
         "/components/0/fields/target", "names more than one object"},
        {"reference without component",
         R"({"children": [{"name": "A"}], "components": [{"type": "Gadget", "fields": {"other": "A"}}]})",
         "/components/0/fields/other", "object 'A' has no Gadget component"},
        {"callback with unknown operation",
         R"({"components": [{"type": "Gadget", "fields": {"onOpen": [{"target": ".", "component": "Gadget", "method": "Fly"}]}}]})",
         "/components/0/fields/onOpen/0/method", "Gadget has no operation 'Fly'"},
        {"callback with wrong argument",
         R"({"components": [{"type": "Gadget", "fields": {"onOpen": [{"target": ".", "component": "Gadget", "method": "Add", "arg": "x"}]}}]})",
         "/components/0/fields/onOpen/0/arg", "expected an integer argument"},
        {"callback target path",
         R"({"components": [{"type": "Gadget", "fields": {"onOpen": [{"target": "Nope", "component": "Gadget", "method": "Move"}]}}]})",
         "/components/0/fields/onOpen/0/target", "no object at path 'Nope'"},
        {"missing asset", R"({"components": [{"type": "Gadget", "fields": {"note": "Notes/Missing"}}]})",
         "/components/0/fields/note", "resource 'Notes/Missing' did not load"},
        {"missing nested prefab", R"({"children": [{"prefab": "Props/Gone"}]})", "/children/0/prefab",
         "nested prefab 'Props/Gone' did not load"},
        {"nested prefab cycle", R"({"children": [{"prefab": "Bad/CycleA"}]})", "/children/0/prefab",
         "nested prefab cycle: Bad/CycleA -> Bad/CycleB -> Bad/CycleA"},
        {"escaping path", R"({"children": [{"prefab": "../secret"}]})", "/children/0/prefab", "leaves its folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each case, so objects leaked by one case are not blamed on the next.
        size_t before = SceneObjects();
        PrefabError err;
        // Nothing is instantiated here, so unresolved references and missing assets also have to
        // be found while parsing.
        auto p = Prefab::Parse(c.json, "Tests/Bad", &err);
        EXPECT_FALSE(p);
        EXPECT_EQ(err.file, "Tests/Bad");
        EXPECT_EQ(err.pointer, c.pointer);
        EXPECT_NE(err.what.find(c.what), std::string::npos) << err.Message();
        // A search backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(err.Message().rfind("Tests/Bad: ", 0), 0u) << err.Message();
        EXPECT_EQ(SceneObjects(), before);
    }
}

// The same kinds of failure, reached through files on disk, with the reason passed out as one
// string.
TEST_F(PrefabTest, BadFilesThroughResourcesYieldNone) {
    std::string why;
    EXPECT_FALSE(Resources::Load<Prefab>("Bad/UsesMissing", why));
    // The message leads from the file that was asked for to the place in it that names the missing
    // prefab.
    EXPECT_NE(why.find("Bad/UsesMissing: /children/1/prefab: nested prefab 'Props/NoSuchThing' did not load"),
              std::string::npos)
        << why;
    EXPECT_FALSE(Resources::Load<Prefab>("Bad/CycleA", why));
    EXPECT_NE(why.find("nested prefab cycle"), std::string::npos) << why;
    EXPECT_FALSE(Resources::Load<Prefab>("Levels/Level99", why));
    EXPECT_NE(why.find("no file"), std::string::npos) << why;
    // This test builds nothing itself, so the count must be exactly zero.
    EXPECT_EQ(SceneObjects(), 0u);
}
