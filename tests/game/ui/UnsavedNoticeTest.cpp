// A profile that cannot be saved is told to the player once, on screen.
#include "ScreensFixture.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/UIManager.h"

namespace screens_test {

TEST_F(ScreensFixture, ProgressThatCannotBeSavedIsToldOnceOnScreen) {
    engine::Preferences::ResetUnsaved();
    // As at start-up, before the game scene exists (the store failed at open).
    engine::Preferences::ReportUnsaved("cannot write prefs.db (database or disk is full)");
    OpenGame();
    Run(0.5);
    game::UIManager* ui = game::UIManager::Existing();
    ASSERT_NE(ui, nullptr);
    game::NoticePanel* notice = ui->noticeMenu.Live();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->gameObject().ActiveSelf());
    EXPECT_EQ(notice->contentTxt.Live()->GetText(), "Progress cannot be saved");
    notice->Hide();
    Run(1.0);
    ASSERT_FALSE(notice->gameObject().ActiveSelf());
    engine::Preferences::ReportUnsaved("still full");  // every later failed write
    Run(0.5);
    EXPECT_FALSE(notice->gameObject().ActiveSelf());
    engine::Preferences::SetUnsavedHandler(nullptr);
    engine::Preferences::ResetUnsaved();
}

}  // namespace screens_test
