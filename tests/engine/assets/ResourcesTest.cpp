/*
 * Loads typed assets by path from the fixture folder and checks what the resource store keeps and
 * refuses. A load picks the loader by type, finds a file with one of its extensions and caches the
 * result under type and path until it is unloaded. Tests compare shared pointers to tell a cached
 * object from a new one, and count loader calls to see when a loader runs. Bad paths and types
 * without a loader must yield an empty pointer and a reason.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/internal/JsonAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

using namespace engine;

namespace {
// Remembers where it came from, a file path or "code", so a test can tell a loaded clip from an
// added one.
struct Clip {
    std::string from;
};
// Outlives a single test, so the test that reads it sets it to zero first.
int g_clipLoads = 0;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::Reset();
        assets_test::RegisterTestTypes();  // the fixture prefabs use them; tests may run one per process
        Debug::SetConsole(false);
        Resources::SetRoot(SNOUT_SOURCE_DIR "/tests/engine/assets/fixtures");
    }
    void TearDown() override {
        ProcessState::Reset();
        Debug::SetConsole(true);
    }
};
}  // namespace

TEST_F(ResourcesTest, TypedLoadsAreCachedPerTypeAndPath) {
    auto text = Resources::Load<TextAsset>("Notes/Hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello dog\n");
    // Compares pointers, not contents: the second load must return the same object.
    EXPECT_EQ(Resources::Load<TextAsset>("Notes/Hello"), text);
    // The same path as another type is another resource.
    auto json = Resources::Load<JsonAsset>("Props/Saw");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->json["name"], "Saw");
    EXPECT_TRUE(Resources::Load<Prefab>("Props/Saw"));
    // A path may carry its extension, which lets a text load reach a JSON file.
    EXPECT_EQ(Resources::Load<TextAsset>("Props/Saw.json")->text.substr(0, 1), "{");
    Resources::Unload("Notes/Hello");
    // The old text is still held here, so its address cannot be reused and a different pointer
    // means a real reload.
    EXPECT_NE(Resources::Load<TextAsset>("Notes/Hello"), text);
}

TEST_F(ResourcesTest, ModulesRegisterTheirOwnTypes) {
    g_clipLoads = 0;
    // Although .wav is listed first, Notes/Hello has to be found as a .txt file.
    Resources::RegisterLoader<Clip>({".wav", ".txt"},
                                    [](const ResourceFile& f, std::string& err) -> std::shared_ptr<Clip> {
                                        ++g_clipLoads;
                                        if (f.extension != ".txt") {
                                            err = "unexpected extension";
                                            return nullptr;
                                        }
                                        return std::make_shared<Clip>(Clip{f.path});
                                    });
    EXPECT_TRUE(Resources::HasLoader<Clip>());
    auto c = Resources::Load<Clip>("Notes/Hello");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->from, "Notes/Hello");
    EXPECT_EQ(Resources::Locate<Clip>("Notes/Hello").filename(), "Hello.txt");
    // Failures are remembered: the loader is not asked again until Unload.
    EXPECT_FALSE(Resources::Load<Clip>("Notes/Nothing"));
    EXPECT_FALSE(Resources::Load<Clip>("Notes/Nothing"));
    // The one call was for Notes/Hello; neither load of the missing clip reached the loader.
    EXPECT_EQ(g_clipLoads, 1);
    // No file stands behind this path, so the load can only return the added object.
    Resources::Add<Clip>("Generated/Beep", std::make_shared<Clip>(Clip{"code"}));
    EXPECT_EQ(Resources::Load<Clip>("Generated/Beep")->from, "code");
}

TEST_F(ResourcesTest, MissingAndHostilePathsYieldNone) {
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"Notes/Absent", "no file"},    {"", "empty resource path"},
        {"/etc/passwd", "absolute"},    {"Notes/../../secret", "leaves its folder"},
        {"Notes//Hello", "empty part"}, {"Notes\\Hello", "backslash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_FALSE(Resources::Load<TextAsset>(c.path, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // The path is valid, so the missing loader is the only thing left to complain about.
    struct Unregistered {};
    std::string why;
    EXPECT_FALSE(Resources::Load<Unregistered>("Notes/Hello", why));
    EXPECT_NE(why.find("no loader"), std::string::npos) << why;
}

TEST_F(ResourcesTest, ListsAFolder) {
    // Names come back without extension and in sorted order; comparing whole vectors makes the
    // order count.
    EXPECT_EQ(Resources::List("Props", {".json"}),
              (std::vector<std::string>{"Props/AddsToCopy", "Props/Saw", "Props/Wrapper"}));
    EXPECT_EQ(Resources::List("Notes"), std::vector<std::string>{"Notes/Hello"});
    // A folder that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(Resources::List("Nowhere").empty());
}
