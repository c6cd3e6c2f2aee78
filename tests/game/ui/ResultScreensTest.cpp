// The win screen's percentage run and bar, the fifth win opening the try-skin offer, and
// the lose screen's replay and rewarded skip, in the game scene with the shipped layouts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/FakeAdManager.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/ConfettiFall.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/IngameMenu.h"
#include "game/ui/LoseMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/TrySkinMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinMenu.h"

namespace screens_test {

namespace {

// Drives the win, lose and try-skin menus through the UI manager in an opened game scene, and
// checks the result in the widgets, the stored profile and the run's records. Each test first
// writes the profile counters it depends on, then shows a menu, since the menus read those
// counters as they open. Adverts are answered by a fake that holds the reward callback until the
// test invokes it, so a test decides whether an advert pays. Times are measured from the moment a
// menu opens or a button is pressed, mostly with two frames of tolerance.
class ResultScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        OpenGame();
        ui = game::UIManager::Existing();
        ASSERT_NE(ui, nullptr);
        Run(0.5);
    }
    game::UserConfig& User() { return game::UserConfig::Instance(); }
    // Points the bridge at a fake that records each request in `calls`. It has to be in place
    // before the press under test, or the request goes to whatever manager the bridge held.
    testing_support::FakeAdManager* AddAds() {
        auto* ads = game::MarlowBridge::Get()->gameObject().AddComponent<testing_support::FakeAdManager>();
        game::MarlowBridge::Get()->maxAds = ads;
        return ads;
    }
    // The last dog skin of the catalogue, not owned on a fresh profile.
    int UnownedSkin() {
        const auto& row = game::GameManager::Instance()->data->Row(game::ShopSkinCatalogue::kDogRow);
        // The size becomes an int before the subtraction, so an empty row starts at -1 and skips
        // the loop instead of wrapping to a huge index.
        for (int id = static_cast<int>(row.size()) - 1; id >= 0; --id)
            if (!User().HasSkin(id)) return id;
        // -1 means that every skin is owned; callers assert on it before they store the id as a
        // reward.
        return -1;
    }
    bool FadeRunning() { return game::FadeMenu::Existing()->fadeMenu.Live()->ActiveSelf(); }
    // Counts every matching name recorded so far, so a test that repeats an action has to compare
    // with a count taken before it.
    int AnalyticsCount(const std::string& name) {
        int n = 0;
        for (auto& e : EventNames()) n += e == name ? 1 : 0;
        return n;
    }
    // Levels count from 1 and the list from 0: level 2 reads levels[1]. The path uses that entry's
    // prefab number, which need not equal the level, and the level must be within the list.
    std::string LevelPath(int level) {
        return "Levels/Level" +
               std::to_string(
                   game::RemoteConfig::Instance()->levelConfig->levels[static_cast<size_t>(level - 1)].prefab);
    }

    game::UIManager* ui = nullptr;
};

}  // namespace

// Two earlier wins put the bar at 2/5 of its 500 units, 200. This win adds a fifth, so the bar
// ends at 300 and the text at 60%, in steps of 2%.
TEST_F(ResultScreensTest, WinRunsThePercentageInTenStepsWhileTheBarGrowsOneFifth) {
    const int reward = UnownedSkin();
    ASSERT_GE(reward, 0);
    User().SetCurLevel(12);
    User().SetWinLevel(2);
    User().SetSkinReward(reward);
    ui->ShowWinMenu();
    const double t0 = Now();
    game::WinMenu* win = ui->winMenu.Live();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->levelTxt.Live()->GetText(), "Level 12");
    EXPECT_EQ(win->coinTxt.Live()->GetText(), "+10");
    // The profile has moved on to level 13 as soon as the screen opens, while the title still
    // names the level just won.
    EXPECT_EQ(User().CurLevel(), 13);
    EXPECT_EQ(User().WinLevel(), 3);
    EXPECT_TRUE(win->rewardObj.Live()->ActiveSelf());

    engine::Text* pct = win->progressTxt.Live();
    engine::RectTransform* bar = win->progressRect.Live();
    EXPECT_EQ(pct->GetText(), "42%");  // 40% is replaced in the same frame
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 200.0f);
    std::vector<std::pair<double, std::string>> shown{{0.0, pct->GetText()}};
    float widthAtHalf = 0;
    // Runs past the one-second animation, so a surplus eleventh text would also land in the list
    // and fail the comparison.
    while (Now() - t0 < 1.3) {
        Step();
        if (pct->GetText() != shown.back().second) shown.emplace_back(Now() - t0, pct->GetText());
        // Zero means not sampled yet, so only the first frame at or after half a second is kept;
        // the small slack absorbs rounding in the summed frame times.
        if (widthAtHalf == 0 && Now() - t0 >= 0.5 - 1e-6) widthAtHalf = bar->SizeDelta().x;
    }
    std::vector<std::string> texts;
    for (auto& s : shown) texts.push_back(s.second);
    EXPECT_EQ(texts, (std::vector<std::string>{"42%", "44%", "46%", "48%", "50%", "52%", "54%", "56%", "58%", "60%"}));
    // Entry i is due 0.1 x i seconds after opening: 44% at 0.1 s, 60% at 0.9 s.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i].first, 0.1 * static_cast<double>(i), 2 * kDt);
    EXPECT_NEAR(widthAtHalf, 250.0f, 4.0f);  // linear
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 300.0f);
    EXPECT_GE(When("menu", "WinMenu", t0, "progress", "60%"), 0);
    EXPECT_EQ(User().WinLevel(), 3);
    EXPECT_FALSE(ui->trySkinMenu.Live());  // not the fifth win
}

// Both counters start at the largest 32-bit int, where adding one win or ten coins would overflow.
// The win count has to stay put and still count as a full set of five, so the offer opens.
TEST_F(ResultScreensTest, AWinAtTheTopOfEveryCounterNeitherWrapsNorOverflows) {
    const int reward = UnownedSkin();
    ASSERT_GE(reward, 0);
    User().SetCurLevel(12);
    User().SetCoin(2147483647);
    User().SetWinLevel(2147483647);  // setters store any value
    User().SetSkinReward(reward);
    ui->ShowWinMenu();
    game::WinMenu* win = ui->winMenu.Live();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(User().WinLevel(), 2147483647);
    ASSERT_TRUE(RunUntil([&] { return ui->trySkinMenu.Live() != nullptr; }, 1.5));
    EXPECT_EQ(win->progressTxt.Live()->GetText(), "100%");  // a full bar, not a wrapped one
    EXPECT_FLOAT_EQ(win->progressRect.Live()->SizeDelta().x, 500.0f);
    Run(1.5);
    EXPECT_EQ(User().Coin(), 2147483647);  // paid, and saturated
}

// The confetti falls from above the screen through it and is gone, instead of hanging
// over the title; every win throws it again.
TEST_F(ResultScreensTest, WinConfettiFallsThroughTheScreenAndClears) {
    // The second round shows that the shower starts again from above the screen after it has
    // switched itself off once.
    for (int round = 0; round < 2; ++round) {
        ui->ShowWinMenu();
        game::WinMenu* win = ui->winMenu.Live();
        ASSERT_NE(win, nullptr);
        engine::GameObject* confetti = win->confettiVFX.Live();
        ASSERT_NE(confetti, nullptr);
        auto* fall = confetti->GetComponent<game::ConfettiFall>();
        ASSERT_NE(fall, nullptr);
        // Without pieces the loops below would check nothing and still pass.
        ASSERT_GT(fall->PieceCount(), 10u);
        EXPECT_TRUE(confetti->ActiveSelf());
        std::vector<engine::RectTransform*> pieces;
        for (engine::Transform* c : confetti->transform().Children())
            pieces.push_back(static_cast<engine::RectTransform*>(c));
        // Above the top edge of the 960-unit-high canvas at first, each still falling
        // while it is on screen, every one below the bottom edge before the end.
        std::vector<float> lastY;
        for (auto* p : pieces) {
            // The canvas origin is its centre, so the top edge is at 480; 14 is half of a 28-unit
            // piece, which puts the whole upright square above the edge.
            EXPECT_GT(p->AnchoredPosition().y, 480.0f + 14.0f) << p->gameObject().Name();
            lastY.push_back(p->AnchoredPosition().y);
        }
        std::vector<bool> left(pieces.size(), false);
        const double t0 = Now();
        // The ten-second limit turns a shower that never ends into a failed check below instead of
        // a hung test.
        while (confetti->ActiveSelf() && Now() - t0 < 10) {
            Step();
            for (size_t i = 0; i < pieces.size(); ++i) {
                const float y = pieces[i]->AnchoredPosition().y;
                // Equal heights are allowed because a piece outside the screen may be left unmoved
                // for some frames; only a rise fails.
                EXPECT_LE(y, lastY[i] + 1e-3f);
                lastY[i] = y;
                // The flag stays set once the piece has passed the bottom edge, whatever its later
                // position.
                if (y < -480.0f - 14.0f) left[i] = true;
            }
        }
        EXPECT_FALSE(confetti->ActiveSelf()) << "the confetti never cleared";
        EXPECT_NEAR(Now() - t0, fall->duration, 2 * kDt);
        EXPECT_EQ(std::count(left.begin(), left.end(), true), static_cast<long>(pieces.size()));
    }
}

// A piece off the screen is left where it was, now and where it last showed; every
// other piece is where the shower says, also after the screen grows mid-shower.
TEST_F(ResultScreensTest, WinConfettiPlacesEveryPieceThatCanShow) {
    ui->ShowWinMenu();
    game::WinMenu* win = ui->winMenu.Live();
    ASSERT_NE(win, nullptr);
    engine::GameObject* confetti = win->confettiVFX.Live();
    ASSERT_NE(confetti, nullptr);
    auto* fall = confetti->GetComponent<game::ConfettiFall>();
    auto* canvas = confetti->GetComponentInParent<engine::Canvas>();
    ASSERT_TRUE(fall && canvas);
    const engine::RectTransform* root = canvas->RootCanvas()->Rect();
    const engine::Transform& space = confetti->transform();
    std::vector<engine::RectTransform*> pieces;
    for (engine::Transform* c : space.Children()) pieces.push_back(static_cast<engine::RectTransform*>(c));
    int left = 0, placed = 0, frame = 0;
    float grownTop = 0;
    while (confetti->ActiveSelf()) {
        // Resized before the step, so this same frame is already checked against the taller
        // screen.
        if (++frame == 70) engine::Screen::SetSize(540, 1400);
        Step();
        // The step may have ended the shower; pieces of a switched-off shower are no longer
        // compared.
        if (!confetti->ActiveSelf()) break;
        // The screen's top and bottom in the confetti's space; a piece reaches less than
        // 20 units from its place (28 units square, scaled below 1, turned).
        float top = -1e30f, bottom = 1e30f;
        // The corners are brought into the confetti's own space, because the pieces' local
        // positions are measured there; the extremes over all four give the visible band.
        for (const engine::Vec3& c : root->GetWorldCorners()) {
            top = std::max(top, space.InverseTransformPoint(c).y);
            bottom = std::min(bottom, space.InverseTransformPoint(c).y);
        }
        if (frame == 70) grownTop = top;
        // With the top at 480, a piece at 501 is off the screen and one at 499 may still show.
        auto off = [&](float y) { return y - 20 > top || y + 20 < bottom; };
        for (size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", " + pieces[i]->gameObject().Name());
            // Relies on the children being in the same order as the shower's piece indices.
            const engine::Vec2 want = fall->PositionAt(i, fall->Elapsed());
            const engine::Vec2 got = pieces[i]->AnchoredPosition();
            // The computed place is an anchored position, while the band is in local coordinates;
            // the piece's own offset between the two converts both heights.
            const float shift = pieces[i]->LocalPosition().y - got.y;  // anchored to local
            if (std::abs(got.x - want.x) < 1e-3f && std::abs(got.y - want.y) < 1e-3f) {
                ++placed;
                continue;
            }
            ++left;
            // Checking only the wanted place would miss a stale piece left hanging in view, and
            // checking only the old one would miss a piece that should have appeared.
            EXPECT_TRUE(off(got.y + shift) && off(want.y + shift)) << got.y << " for " << want.y;
        }
    }
    EXPECT_GT(grownTop, 600.0f) << "the screen did not grow";
    // Both outcomes must occur, or the run would prove nothing about skipped pieces or about
    // placed ones.
    EXPECT_GT(left, 0);
    EXPECT_GT(placed, 0);
    // The screen size is shared state, so it is put back for later tests; nothing after the resize
    // returns early.
    engine::Screen::SetSize(540, 960);
}

TEST_F(ResultScreensTest, FifthWinOpensTheTrySkinOfferForTheRewardSkin) {
    const int reward = UnownedSkin();
    ASSERT_GE(reward, 0);
    struct Case {
        const char* answer;
        bool take;
    };
    // Declining comes first because it leaves the skin unowned. After taking it, the check that
    // the player does not have it could not hold.
    for (const Case c : {Case{"declined", false}, Case{"taken for an advert", true}}) {
        SCOPED_TRACE(c.answer);
        testing_support::FakeAdManager* ads = c.take ? AddAds() : nullptr;
        // Set again in each round, since the previous offer has reset the win count to 0 and the
        // reward to -1.
        User().SetCurLevel(5);
        User().SetWinLevel(4);
        User().SetSkinReward(reward);
        ui->ShowWinMenu();
        const double t0 = Now();
        game::WinMenu* win = ui->winMenu.Live();
        ASSERT_NE(win, nullptr);
        // Four earlier wins give 4/5 of 500; the fifth fills the bar, and the offer follows when
        // it is full.
        EXPECT_FLOAT_EQ(win->progressRect.Live()->SizeDelta().x, 400.0f);
        ASSERT_TRUE(
            RunUntil([&] { return ui->trySkinMenu.Live() && ui->trySkinMenu.Live()->gameObject().ActiveSelf(); }, 1.5));
        EXPECT_NEAR(Now() - t0, 1.0, 2 * kDt);
        EXPECT_EQ(win->progressTxt.Live()->GetText(), "100%");
        EXPECT_FLOAT_EQ(win->progressRect.Live()->SizeDelta().x, 500.0f);
        game::TrySkinMenu* offer = ui->trySkinMenu.Live();
        EXPECT_EQ(offer->id, reward);
        // The offer consumes the progress whatever the answer.
        EXPECT_EQ(User().WinLevel(), 0);
        EXPECT_EQ(User().SkinReward(), -1);

        // The way out shows 3.5 s after the offer, three seconds after the take button.
        const double opened = Now();
        Run(1.05);
        EXPECT_NEAR(offer->takeItBtn.Live()->LocalScale().x, 1.0f, 0.01f);
        EXPECT_FLOAT_EQ(offer->skipBtn.Live()->LocalScale().x, 0.0f);
        // Waits for the remainder up to 3.45 s, so frames already overshot do not add up; this is
        // just before the button is due.
        Run(opened + 3.45 - Now());
        EXPECT_FLOAT_EQ(offer->skipBtn.Live()->LocalScale().x, 0.0f);
        Run(0.6);
        EXPECT_NEAR(offer->skipBtn.Live()->LocalScale().x, 1.0f, 0.01f);

        const std::string rewardEvent = "reward_try_skin_" + std::to_string(reward);
        if (c.take) {
            offer->PressedTakeItBtn();
            ASSERT_EQ(ads->calls.back(), "ShowRewardAds try_item");
            EXPECT_TRUE(offer->gameObject().ActiveSelf());  // open until the advert pays
            // Stands for the advert paying out. Only this grants the skin, puts it on and closes
            // the offer.
            ads->pendingReward.Invoke();
            EXPECT_TRUE(User().HasSkin(reward));
            EXPECT_EQ(User().SkinUsing(), reward);
            EXPECT_EQ(AnalyticsCount(rewardEvent), 1);
        } else {
            offer->PressedNoThankBtn();
            EXPECT_FALSE(User().HasSkin(reward));
            EXPECT_EQ(AnalyticsCount(rewardEvent), 0);
        }
        EXPECT_FALSE(offer->gameObject().ActiveSelf());
        // Answering the offer is not relied on to close the win screen, so it is hidden by hand
        // before the next round opens it.
        win->gameObject().SetActive(false);
        Step();
    }
}

TEST_F(ResultScreensTest, LoseReplayReloadsTheSameLevelBehindTheFade) {
    User().SetCurLevel(2);
    ui->ShowLoseMenu();
    game::LoseMenu* lose = ui->loseMenu.Live();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->levelTxt.Live()->GetText(), "Level 2");
    EXPECT_FALSE(ui->ingameMenu.Live()->gameObject().ActiveSelf());
    Run(1.0);

    lose->PressedReplayBtn();
    const double pressed = Now();
    EXPECT_TRUE(FadeRunning());
    EXPECT_TRUE(lose->gameObject().ActiveSelf());  // swapped only under the cover
    ASSERT_TRUE(RunUntil([&] { return !lose->gameObject().ActiveSelf(); }, 1.0));
    EXPECT_LT(Now() - pressed, 1.0);
    // Only records from the press onwards count, so an earlier load of level 2 cannot satisfy
    // this.
    EXPECT_GE(When("level", LevelPath(2), pressed, "loaded", true), 0);
    EXPECT_TRUE(ui->ingameMenu.Live()->gameObject().ActiveSelf());
    EXPECT_EQ(User().CurLevel(), 2);
    // The whole fade takes 1.5 s from the press; the wait is what remains of that plus two frames.
    Run(pressed + 1.5 + 2 * kDt - Now());
    EXPECT_FALSE(FadeRunning());
}

TEST_F(ResultScreensTest, LoseSkipNeedsTheRewardedAdvert) {
    // Only Rewarded invokes the pending callback; the other two must leave the profile, the screen
    // and the analytics as they were.
    enum class Advert { None, ClosedEarly, Rewarded };
    struct Case {
        const char* what;
        Advert advert;
        int level;
    };
    const Case cases[] = {
        {"no advert available: the request is dropped", Advert::None, 9},
        {"advert closed without the reward", Advert::ClosedEarly, 9},
        {"rewarded: the next level behind the fade", Advert::Rewarded, 9},
        {"rewarded on the last level: the notice", Advert::Rewarded, 50},
    };
    testing_support::FakeAdManager* ads = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The game scene carries the run's real ad manager; this one answers instead.
        if (!ads) ads = AddAds();
        // Current and best level start equal, so a paid skip must raise both: 9 becomes 10.
        User().SetCurLevel(c.level);
        User().SetBestLevel(c.level);
        ui->ShowLoseMenu();
        game::LoseMenu* lose = ui->loseMenu.Live();
        ASSERT_NE(lose, nullptr);
        Run(1.0);
        const double pressed = Now();
        // Taken before the press, because the count carries over from one case to the next.
        const int skips = AnalyticsCount("skip_lose");
        lose->PressedSkipBtn();
        if (ads) {
            ASSERT_FALSE(ads->calls.empty());
            EXPECT_EQ(ads->calls.back(), "ShowRewardAds skip_lose");
        }
        if (c.advert == Advert::Rewarded) ads->pendingReward.Invoke();
        // Dropped after each case, so a reward left unpaid cannot be invoked by a later one.
        if (ads) ads->pendingReward.Clear();
        // Longer than the 1.5 s fade, so a level load started by the press would have been
        // recorded by now.
        Run(2.0);

        if (c.advert != Advert::Rewarded) {
            EXPECT_EQ(User().CurLevel(), c.level);
            EXPECT_TRUE(lose->gameObject().ActiveSelf());
            // -1 means that no matching record exists since the press.
            EXPECT_EQ(When("level", LevelPath(c.level + 1), pressed), -1);
            EXPECT_EQ(AnalyticsCount("skip_lose"), skips);
            continue;
        }
        EXPECT_EQ(AnalyticsCount("skip_lose"), skips + 1);
        EXPECT_EQ(User().CurLevel(), c.level + 1);
        EXPECT_EQ(User().BestLevel(), c.level + 1);
        // From level 50 the profile still moves to 51, but no level is loaded: the lose screen
        // stays up with the notice over it.
        if (c.level < game::GameManager::MAX_LEVEL) {
            EXPECT_FALSE(lose->gameObject().ActiveSelf());
            EXPECT_GE(When("level", LevelPath(c.level + 1), pressed, "loaded", true), 0);
            EXPECT_TRUE(ui->ingameMenu.Live()->gameObject().ActiveSelf());
        } else {
            EXPECT_TRUE(lose->gameObject().ActiveSelf());
            ASSERT_TRUE(ui->noticeMenu.Live());
            EXPECT_TRUE(ui->noticeMenu.Live()->gameObject().ActiveSelf());
            EXPECT_EQ(ui->noticeMenu.Live()->contentTxt.Live()->GetText(), "We are updating more levels. Please wait");
            ui->noticeMenu.Live()->Hide();
            Run(0.5);
        }
        // The last-level case leaves this screen open, so it is closed here by hand.
        lose->gameObject().SetActive(false);
    }
    // The skip's analytics carry the lost level.
    bool sawLevel9 = false;
    // The level is logged as text and must be 9, the one lost, although the profile has already
    // moved to 10. The type is tested first, because std::get throws on a variant holding another
    // type.
    for (auto& r : Records())
        if (r.kind == "analytics" && r.name == "skip_lose")
            for (auto& p : r.parameters)
                sawLevel9 = sawLevel9 || (p.name == "level" && p.IsText() && std::get<std::string>(p.value) == "9");
    EXPECT_TRUE(sawLevel9);
}

}  // namespace screens_test
