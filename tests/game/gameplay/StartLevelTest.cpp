// Opening a level without menus: by level number through the level map, or by template.
#include "GameplayFixture.h"
#include "game/flow/StartLevelDirect.h"
#include "game/gameplay/LevelController.h"

namespace gameplay_test {

using StartLevelTest = GameplayTest;

TEST_F(StartLevelTest, LevelNumberGoesThroughTheMapAndTemplatesLoadDirectly) {
    std::string error;
    // The fixture map sends level 1 to template 2 and level 2 to template 1.
    ASSERT_TRUE(game::StartLevelDirect(*engine_, 1, error)) << error;
    ASSERT_TRUE(gm->currentLevel);
    EXPECT_EQ(gm->currentLevel->Name(), "Level2");
    EXPECT_EQ(game::UserConfig::Instance().CurLevel(), 1);
    EXPECT_TRUE(engine::Camera::Main());
    EXPECT_EQ(Count("event:LoadLevel"), 1u);

    ASSERT_TRUE(game::StartTemplateDirect(*engine_, 1, error)) << error;
    Frame();
    EXPECT_EQ(gm->currentLevel->Name(), "Level1");
    EXPECT_EQ(GameObject::FindObjectsOfType<game::LevelController>().size(), 1u);  // the previous level went
    EXPECT_TRUE(gm->canControl);
}

TEST_F(StartLevelTest, UnknownLevelsAndTemplatesAreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(game::StartLevelDirect(*engine_, 51, error));
    EXPECT_NE(error.find("level 51"), std::string::npos) << error;
    EXPECT_FALSE(game::StartTemplateDirect(*engine_, 99, error));
    EXPECT_NE(error.find("Levels/Level99"), std::string::npos) << error;
    EXPECT_FALSE(gm->currentLevel);
}

}  // namespace gameplay_test
