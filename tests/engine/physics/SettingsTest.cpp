/*
 * Covers reading physics settings from JSON and editing the layer matrix. LoadSettings reads a
 * file and makes it current, while ParsePhysicsSettings hands back a result that the test installs
 * itself through SetSettings. There is no fixture, and both settings and layer names are global,
 * so the tests that install settings end by restoring the defaults.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"

using namespace engine;

namespace {

TEST(PhysicsSettingsFile, ProjectFileLoadsAndNamesTheLayers) {
    std::string error;
    ASSERT_TRUE(Physics2D::LoadSettings(std::string(SNOUT_SOURCE_DIR) + "/assets/ProjectSettings/Physics.json", &error))
        << error;
    const PhysicsSettings& s = Physics2D::Settings();
    EXPECT_EQ(s.gravity, (Vec2{0, -9.81f}));
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    int wall = Layers::NameToLayer("Wall"), item = Layers::NameToLayer("Item");
    // Stops the test on an unknown name, so that a negative index never reaches LayersCollide.
    ASSERT_GE(wall, 0);
    ASSERT_GE(item, 0);
    EXPECT_FALSE(s.LayersCollide(item, item));
    EXPECT_TRUE(s.LayersCollide(wall, item));
    EXPECT_TRUE(s.LayersCollide(item, wall));
    // The file and the built-in defaults agree.
    PhysicsSettings d = DefaultPhysicsSettings();
    EXPECT_EQ(d.layerNames, s.layerNames);
    EXPECT_EQ(d.collisionMatrix, s.collisionMatrix);
    Physics2D::SetSettings(d);
}

TEST(PhysicsSettingsFile, BadDocumentsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each document breaks one rule, and mentions is a piece of text the error must contain to
    // point at it: a gravity with one number instead of two, a number where a boolean belongs, or
    // a layer name that is not listed.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[1]", "JSON object"},
        {R"({"gravity": [0]})", "gravity"},
        {R"({"gravity": "down"})", "gravity"},
        {R"({"velocityIterations": 0})", "velocityIterations"},
        {R"({"queriesHitTriggers": 1})", "queriesHitTriggers"},
        {R"({"layers": ["Default", "Default"]})", "used twice"},
        {R"({"layers": [1]})", "layer 0"},
        {R"({"ignoreCollisions": [["Default", "Nope"]]})", "unknown layer"},
        {R"({"ignoreCollisions": [["Default"]]})", "entry 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParsePhysicsSettings(c.json, "test.json", &error)) << c.json;
        // The second argument to the parser is only a label for messages, so the error has to
        // repeat it.
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(Physics2D::LoadSettings("/nonexistent/Physics.json", &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(PhysicsSettingsFile, IgnoreListsByNameOrIndexAndMatrixApi) {
    // "A" is layer 1, so the entry ["A", 2] mixes a name with an index and separates layers 1 and
    // 2 in both directions.
    auto s = ParsePhysicsSettings(R"({"layers": ["Default", "A", "B"], "ignoreCollisions": [["A", 2]]})", "t", nullptr);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->LayersCollide(1, 2));
    EXPECT_FALSE(s->LayersCollide(2, 1));
    EXPECT_TRUE(s->LayersCollide(1, 1));
    // Three names were given, for layers 0 to 2, so layer 3 stays unnamed.
    EXPECT_EQ(s->layerNames[3], "");
    Physics2D::SetSettings(*s);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(1, 2));
    Physics2D::IgnoreLayerCollision(1, 2, false);
    // Read with the arguments swapped, since a change to the pair (1, 2) must also show as (2, 1).
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(2, 1));
    // Leaves layer 0 colliding only with itself. The pair is then read from layer 3's side, so the
    // mask must update the other layers' rows too.
    Physics2D::SetLayerCollisionMask(0, LayerMask::Of(0));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 0));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(0), LayerMask::Of(0));
    Physics2D::SetSettings(DefaultPhysicsSettings());
    Layers::ResetNames();
}

}  // namespace
