// The level select in the game scene with the shipped layout: the cells' three states
// against the best level, the cascade, the viewport's room for the adverts, playing a
// level through the fade, a lock that swallows presses, and scrolling.
#include <algorithm>

#include "ScreensFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/FakeAdManager.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/IngameMenu.h"
#include "game/ui/LevelItemUi.h"
#include "game/ui/LevelMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace screens_test {

namespace {

using game::UserConfig;

class LevelSelectTest : public ScreensFixture {
protected:
    void Open(int best, bool mrecs = false) {
        UserConfig& user = UserConfig::Instance();
        user.Init();
        user.SetBestLevel(best);
        user.SetDailyLogin(7);
        game::RemoteConfig::Instance()->SetAllowShowMRECAds(mrecs);
        OpenGame();
        ui = game::UIManager::Existing();
        ASSERT_NE(ui, nullptr);
        ads = game::MarlowBridge::Get()->gameObject().AddComponent<testing_support::FakeAdManager>();
        game::MarlowBridge::Get()->maxAds = ads;
        ads->mrecReady = true;
        Run(0.5);
        main = dynamic_cast<game::MainMenu*>(ui->mainMenu.Live());
        ASSERT_NE(main, nullptr);
        if (!main->gameObject().ActiveSelf()) ui->ShowMainMenu();
        main->PressedLevelBtn();
        menu = dynamic_cast<game::LevelMenu*>(ui->levelMenu.Live());
        ASSERT_NE(menu, nullptr);
    }
    game::LevelItemUi* Cell(int level) { return menu->itemUIs.at(static_cast<size_t>(level - 1)).Live(); }
    // State of every cell: 'P' passed, 'C' current, 'L' locked, '?' anything else.
    std::string States() {
        std::string s;
        for (auto& ref : menu->itemUIs) {
            const game::LevelItemUi* c = ref.Live();
            const bool lock = On(c->lockObj), pass = On(c->passObj), cur = On(c->selectedObj);
            s += (lock + pass + cur != 1) ? '?' : lock ? 'L' : pass ? 'P' : 'C';
        }
        return s;
    }
    // The screen point (y down) at the centre of `t`.
    static engine::Vec2 ScreenCentre(engine::RectTransform& t) {
        const auto c = t.GetWorldCorners();
        const engine::Vec3 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
        const engine::Vec3 s = engine::Canvas::UIWorldToScreen(mid);
        return {s.x, s.y};
    }
    void PressAt(engine::Vec2 p) {
        engine::Input::PointerDown(p);
        Step();
        engine::Input::PointerUp(p);
        Step();
    }
    int Called(const std::string& call) const {
        return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), call));
    }
    int AnalyticsCount(const std::string& name) {
        int n = 0;
        for (auto& e : EventNames()) n += e == name ? 1 : 0;
        return n;
    }

    game::UIManager* ui = nullptr;
    game::MainMenu* main = nullptr;
    game::LevelMenu* menu = nullptr;
    testing_support::FakeAdManager* ads = nullptr;
};

}  // namespace

TEST_F(LevelSelectTest, CellsFollowTheBestLevelAndReopeningMovesTheHighlightWithoutNewCells) {
    Open(1, true);
    ASSERT_EQ(menu->itemUIs.size(), 50u);
    EXPECT_EQ(States(), "C" + std::string(49, 'L'));
    EXPECT_FALSE(main->gameObject().ActiveSelf());
    EXPECT_EQ(AnalyticsCount("open_level"), 2);  // the button and the screen both log it
    EXPECT_EQ(Called("ShowMRECsAds"), 1);
    for (int level : {1, 7, 50})
        for (auto& t : Cell(level)->levelTxt) EXPECT_EQ(t.Live()->text, std::to_string(level));
    // The cascade: cell n starts growing 0.025 x (n - 1) s after the screen opens.
    const double opened = Now();
    Step();
    EXPECT_FLOAT_EQ(Cell(50)->transform().LocalScale().x, 0.0f);
    Run(opened + 1.225 - Now());
    EXPECT_NEAR(Cell(40)->transform().LocalScale().x, 1.0f, 0.02f);
    EXPECT_LT(Cell(50)->transform().LocalScale().x, 0.05f);
    Run(0.3);
    EXPECT_NEAR(Cell(50)->transform().LocalScale().x, 1.0f, 0.001f);

    std::vector<const game::LevelItemUi*> first;
    for (auto& r : menu->itemUIs) first.push_back(r.Live());
    menu->PressedBackBtn();
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    EXPECT_TRUE(main->gameObject().ActiveSelf());
    EXPECT_EQ(Called("HideMRECsAds"), 1);  // the banner comes back
    EXPECT_EQ(ads->calls.back(), "ShowBanner");
    UserConfig::Instance().SetBestLevel(2);
    main->PressedLevelBtn();
    EXPECT_EQ(States(), "PC" + std::string(48, 'L'));
    ASSERT_EQ(menu->itemUIs.size(), 50u);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(menu->itemUIs[i].Live(), first[i]);
    EXPECT_EQ(menu->parentItemUI.Live()->ChildCount(), 50);
    EXPECT_FLOAT_EQ(Cell(1)->transform().LocalScale().x, 0.0f);  // the cascade again
}

TEST_F(LevelSelectTest, PastTheLastLevelEveryCellIsPassed) {
    Open(51);
    EXPECT_EQ(States(), std::string(50, 'P'));
}

TEST_F(LevelSelectTest, WithoutMediumAdvertsTheViewportLeavesRoomForTheBanner) {
    Open(5, false);
    Step();  // the menu's first frame
    EXPECT_EQ(menu->scrollRect.Live()->OffsetMin(), engine::Vec2(0, 200));
}

TEST_F(LevelSelectTest, WithMediumAdvertsTheViewportLeavesRoomForThem) {
    Open(5, true);
    Step();
    EXPECT_EQ(menu->scrollRect.Live()->OffsetMin(), engine::Vec2(0, 791));
}

TEST_F(LevelSelectTest, APassedCellPlaysItsLevelBehindTheFadeAndLeavesTheBestLevel) {
    Open(10, true);
    Run(2.0);
    Cell(3)->PressedPlayBtn();
    EXPECT_EQ(Called("HideMRECsAds"), 1);
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 3);
    EXPECT_TRUE(menu->gameObject().ActiveSelf());  // until the cover is complete
    Run(1.6);
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    EXPECT_TRUE(ui->ingameMenu.Live()->gameObject().ActiveSelf());
    EXPECT_GE(
        When("level", "Levels/Level" + std::to_string(game::RemoteConfig::Instance()->levelConfig->levels[2].prefab), 0,
             "level", 3),
        0);
    EXPECT_EQ(UserConfig::Instance().BestLevel(), 10);
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 3);
}

TEST_F(LevelSelectTest, ALockedCellSwallowsPressesAndTheGridScrollsByDragTouchAndWheel) {
    Open(12);
    Run(2.0);
    // Pressing a locked cell as a player would: nothing happens.
    engine::RectTransform* locked = dynamic_cast<engine::RectTransform*>(&Cell(13)->transform());
    ASSERT_NE(locked, nullptr);
    PressAt(ScreenCentre(*locked));
    Run(0.2);
    EXPECT_FALSE(game::FadeMenu::Existing()->fadeMenu.Live()->ActiveSelf());
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 12);

    // A drag moves the grid up (the press does not play the cell it started on).
    engine::RectTransform* content = menu->parentItemUI.Live();
    const float y0 = content->AnchoredPosition().y;
    engine::Vec2 p = ScreenCentre(*dynamic_cast<engine::RectTransform*>(&Cell(17)->transform()));
    engine::Input::PointerDown(p);
    Step();
    for (int i = 0; i < 10; ++i) {
        p.y -= 20;
        engine::Input::PointerMove(p);
        Step();
    }
    engine::Input::PointerUp(p);
    Step();
    Run(0.5);
    EXPECT_GT(content->AnchoredPosition().y, y0 + 100);
    EXPECT_FALSE(game::FadeMenu::Existing()->fadeMenu.Live()->ActiveSelf());

    // A finger drags it back down.
    const float dragged = content->AnchoredPosition().y;
    engine::Touch finger;
    finger.fingerId = 0;
    finger.position = p;
    finger.phase = engine::TouchPhase::Began;
    engine::Input::TouchEvent(finger);
    Step();
    finger.phase = engine::TouchPhase::Moved;
    for (int i = 0; i < 10; ++i) {
        finger.position.y += 15;
        engine::Input::TouchEvent(finger);
        Step();
    }
    finger.phase = engine::TouchPhase::Ended;
    engine::Input::TouchEvent(finger);
    Step();
    Run(0.5);
    EXPECT_LT(content->AnchoredPosition().y, dragged - 100);
    EXPECT_FALSE(game::FadeMenu::Existing()->fadeMenu.Live()->ActiveSelf());

    // The mouse wheel scrolls too: down shows later levels, up brings the top back.
    menu->PressedBackBtn();
    main->PressedLevelBtn();
    Run(2.0);
    const float top = content->AnchoredPosition().y;
    const engine::Vec2 over = ScreenCentre(*dynamic_cast<engine::RectTransform*>(&Cell(8)->transform()));
    engine::Input::PointerMove(over);
    engine::Input::Scroll({0, -3});
    Step();
    Run(0.3);
    const float scrolled = content->AnchoredPosition().y;
    EXPECT_GT(scrolled, top + 50);
    engine::Input::Scroll({0, 10});
    Step();
    Run(0.6);
    EXPECT_NEAR(content->AnchoredPosition().y, top, 1.0f);

    // The same press on an open cell plays it: the lock is what stopped the first one.
    PressAt(ScreenCentre(*dynamic_cast<engine::RectTransform*>(&Cell(5)->transform())));
    EXPECT_TRUE(game::FadeMenu::Existing()->fadeMenu.Live()->ActiveSelf());
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 5);
}

}  // namespace screens_test
