// The room behind the main menu, the decor menu and its cards, the free decor offer and
// the decor tutorial, in the game scene with the shipped layouts and decor objects.
#include <fstream>

#include "ScreensFixture.h"
#include "engine/core/EventBus.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/FakeAdManager.h"
#include "game/core/EventVariables.h"
#include "game/profile/ItemDecorCatalogue.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/DecorItemUI.h"
#include "game/ui/DecorMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/TryDecorMenu.h"
#include "game/ui/TutorialDecorMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinMenu.h"

namespace screens_test {

namespace {

class DecorRoomsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // A player past the first levels, the daily bonus taken today.
        engine::Preferences::SetInt("bestLevel", 8);
        engine::Preferences::SetInt("curLevel", 8);
        engine::Preferences::SetInt("dailyLogin", 7);
        OpenGame();
        ui = game::UIManager::Existing();
        ASSERT_NE(ui, nullptr);
        ads = game::MarlowBridge::Get()->gameObject().AddComponent<testing_support::FakeAdManager>();
        game::MarlowBridge::Get()->maxAds = ads;
        Run(0.5);
    }
    game::UserConfig& User() { return game::UserConfig::Instance(); }

    // Name of the root of the decor object authored at "Decor/Room<item + 1>/<type>".
    static std::string AuthoredName(int type, int item) {
        std::ifstream in(std::string(SNOUT_SOURCE_DIR) + "/assets/" + game::UIManager::DecorPath(type, item) + ".json");
        if (!in) return "(no file)";
        return nlohmann::json::parse(in).value("name", "");
    }
    // The decor objects the room shows, one per container (empty name for none).
    std::vector<std::string> RoomShows() {
        std::vector<std::string> out;
        for (auto& ref : ui->roomsTF) {
            std::string shown;
            engine::Transform* c = ref.Live();
            for (int i = 0; c && i < c->ChildCount(); ++i)
                if (c->GetChild(i)->gameObject().ActiveSelf())
                    shown += (shown.empty() ? "" : "+") + c->GetChild(i)->gameObject().Name();
            out.push_back(shown);
        }
        return out;
    }
    game::DecorMenu* OpenDecorMenu() {
        ui->mainMenu.Live()->gameObject().GetComponent<game::MainMenu>()->PressedDecorBtn();
        Run(1.2);
        return ui->decorMenu.Live();
    }
    game::DecorItemUI* Card(game::DecorMenu* menu, int id) {
        for (auto& c : menu->itemUIs)
            if (c.Live() && c.Live()->id == id) return c.Live();
        return nullptr;
    }
    static bool On(const engine::Ref<engine::GameObject>& r) { return r.Live() && r.Live()->ActiveSelf(); }
    int Count(const std::string& analytics) {
        int n = 0;
        for (auto& e : EventNames()) n += e == analytics ? 1 : 0;
        return n;
    }

    game::UIManager* ui = nullptr;
    testing_support::FakeAdManager* ads = nullptr;
};

}  // namespace

TEST_F(DecorRoomsTest, FreshProfileFurnishesTheBareVariantOfEveryTypeOnce) {
    ASSERT_EQ(ui->roomsTF.size(), 6u);
    ASSERT_EQ(ui->vfxDecors.size(), 6u);
    EXPECT_TRUE(ui->hasDecor);
    EXPECT_TRUE(ui->roomObj.Live()->ActiveSelf());
    std::vector<std::string> bare;
    for (int t = 0; t < 6; ++t) bare.push_back(AuthoredName(t, -1));
    EXPECT_EQ(RoomShows(), bare);
    // Leaving for a level hides the room; coming back does not furnish it again.
    ui->ActiveRoom(false);
    EXPECT_FALSE(ui->roomObj.Live()->ActiveSelf());
    ui->ActiveRoom(true);
    EXPECT_EQ(RoomShows(), bare);
    for (auto& c : ui->roomsTF) EXPECT_EQ(c.Live()->ChildCount(), 1);
}

TEST_F(DecorRoomsTest, AnEquippedItemWithoutItsObjectShowsTheBareVariantAndKeepsTheProfile) {
    // A profile from a larger catalogue: lamp 42 has no object here.
    engine::Preferences::SetInt("decorItem2Using", 42);
    game::UserConfig::ResetInstance();
    OpenGame();
    ui = game::UIManager::Existing();
    EXPECT_EQ(RoomShows()[1], AuthoredName(1, -1));
    EXPECT_TRUE(Logged("Room: no decor object Decor/Room43/1, showing Decor/Room0/1"));
    EXPECT_EQ(engine::Preferences::GetInt("decorItem2Using", 0), 42);
}

TEST_F(DecorRoomsTest, EquippingItemTwoOfTypeFourStoresItAndSwapsTheRoom) {
    User().SetCoin(5000);
    User().UnlockDecor(4, 2);
    game::DecorMenu* menu = OpenDecorMenu();
    ASSERT_NE(menu, nullptr);
    menu->PressedDecorItemBtn(4);
    Run(0.6);
    EXPECT_EQ(ui->currentTypeDecortItem, 4);
    EXPECT_TRUE(On(menu->typeMarks[4]));
    EXPECT_FALSE(On(menu->typeMarks[0]));
    const size_t items = game::GameManager::Instance()->dataDecor->dataRoomObjs[4].infoItemObjs.size();
    ASSERT_EQ(menu->itemUIs.size(), items);
    game::DecorItemUI* card = Card(menu, 2);
    ASSERT_NE(card, nullptr);
    // Owned, not equipped: the use button, no lock.
    EXPECT_TRUE(On(card->useObj));
    EXPECT_FALSE(On(card->lockObj));
    EXPECT_FALSE(On(card->usedObj));
    const double t0 = Now();
    card->PressedUseBtn();
    EXPECT_EQ(User().DecorItem5Using(), 2);
    EXPECT_EQ(engine::Preferences::GetInt("decorItem5Using", -9), 2);
    EXPECT_EQ(RoomShows()[4], AuthoredName(4, 2));
    EXPECT_TRUE(ui->vfxDecors[4].Live()->IsPlaying());
    EXPECT_TRUE(On(card->usedObj));
    EXPECT_FALSE(On(card->useObj));
    EXPECT_EQ(card->board.Live()->GetSprite(), menu->boardSelected.get());
    EXPECT_GE(When("sound", "DecorItem", t0), 0);

    // Another owned item takes the mark; the first card drops it.
    User().UnlockDecor(4, 0);
    menu->PressedDecorItemBtn(1);
    menu->PressedDecorItemBtn(4);
    Run(0.6);
    Card(menu, 0)->PressedUseBtn();
    EXPECT_FALSE(On(Card(menu, 2)->usedObj));
    EXPECT_TRUE(On(Card(menu, 2)->useObj));
    EXPECT_EQ(RoomShows()[4], AuthoredName(4, 0));
    // Pressing the open type again only pulses it: the cards stay.
    game::DecorItemUI* before = Card(menu, 0);
    menu->PressedDecorItemBtn(4);
    EXPECT_EQ(Card(menu, 0), before);
    Run(0.1);
    EXPECT_GT(ui->roomsTF[4].Live()->LocalScale().x, 1.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(ui->roomsTF[4].Live()->LocalScale().x, 1.0f);
}

TEST_F(DecorRoomsTest, NoAffordableCoinItemOpensTypeOneAndCoinsOpenTheFirstAffordable) {
    User().SetCoin(0);
    game::DecorMenu* menu = OpenDecorMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ui->currentTypeDecortItem, 1);
    EXPECT_TRUE(On(menu->typeMarks[1]));
    // Cards for coins and for an advert; nothing affordable but the advert items.
    for (auto& ref : menu->itemUIs) {
        game::DecorItemUI* c = ref.Live();
        EXPECT_TRUE(On(c->lockObj) && On(c->buyCoinObj)) << c->id;
        EXPECT_EQ(On(c->adsObj), c->price <= 0) << c->id;
        EXPECT_EQ(c->priceTxt.Live()->gameObject().ActiveSelf(), c->price > 0) << c->id;
        EXPECT_EQ(On(c->noticeObj), c->price <= 0) << c->id;
    }
    // Closing returns to the main menu with the banner, the type closed.
    menu->Hide();
    EXPECT_EQ(ui->currentTypeDecortItem, -1);
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    EXPECT_TRUE(ui->mainMenu.Live()->gameObject().ActiveSelf());
    EXPECT_EQ(ads->calls.back(), "ShowBanner");

    User().SetCoin(260);  // the cheapest carpet is 250, sofas start at 300
    User().UnlockDecor(0, 0);
    User().UnlockDecor(1, 0);
    menu = OpenDecorMenu();
    EXPECT_EQ(ui->currentTypeDecortItem, 2);
}

TEST_F(DecorRoomsTest, BuyingLogsTypeThenItemAndTheFreeOfferLogsItemThenType) {
    User().SetCoin(1000);
    game::DecorMenu* menu = OpenDecorMenu();
    menu->PressedDecorItemBtn(3);
    Run(0.8);
    int spends = 0;
    engine->Events().Subscribe(game::EventVariables::SpendCoin, [&] { ++spends; });
    // For coins: picture 2 costs 300.
    Card(menu, 2)->PressedBuyBtn();
    Run(1.0);
    EXPECT_EQ(User().Coin(), 700);
    EXPECT_EQ(spends, 1);
    EXPECT_EQ(Count("buy_decor_3_2"), 1);
    EXPECT_TRUE(User().HasDecorItem(3, 2));
    EXPECT_EQ(User().DecorItem4Using(), 2);
    EXPECT_EQ(RoomShows()[3], AuthoredName(3, 2));
    // For an advert: picture 1; nothing until the advert is watched to the end.
    Card(menu, 1)->PressedBuyBtn();
    EXPECT_EQ(ads->calls.back(), "ShowRewardAds decormenu");
    EXPECT_FALSE(User().HasDecorItem(3, 1));
    ads->pendingReward.Invoke();
    EXPECT_EQ(Count("reward_decor_3_1"), 1);
    EXPECT_TRUE(User().HasDecorItem(3, 1));
    EXPECT_EQ(User().DecorItem4Using(), 1);
    EXPECT_FALSE(On(Card(menu, 2)->usedObj));
    // Too dear: the notice, and nothing else.
    User().SetCoin(100);
    Card(menu, 5)->PressedBuyBtn();
    ASSERT_NE(ui->noticeMenu.Live(), nullptr);
    EXPECT_EQ(ui->noticeMenu.Live()->content, "Not enough coin");
    EXPECT_EQ(User().Coin(), 100);
    EXPECT_FALSE(User().HasDecorItem(3, 5));
    EXPECT_EQ(spends, 1);
    menu->Hide();

    // The free offer, with the decor menu closed: item 4 of type 2.
    ui->ShowTryDecorMenu(game::ItemDecorRewardData(4, 2));
    game::TryDecorMenu* offer = ui->tryDecorMenu.Live();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->nameTxt.Live()->GetText(), "New Carpet");
    EXPECT_EQ(Count("try_decor_4_2"), 1);
    offer->PressedCollectBtn();
    EXPECT_EQ(ads->calls.back(), "ShowRewardAds try_decor");
    ads->pendingReward.Invoke();
    EXPECT_EQ(Count("reward_decor_4_2"), 1);
    EXPECT_EQ(ui->currentTypeDecortItem, -1);
    EXPECT_TRUE(User().HasDecorItem(2, 4));
    EXPECT_EQ(User().DecorItem3Using(), 4);
    EXPECT_EQ(engine::Preferences::GetInt("decorItem3Using", -9), 4);
    EXPECT_EQ(RoomShows()[2], AuthoredName(2, 4));
    EXPECT_TRUE(ui->vfxDecors[2].Live()->IsPlaying());
    Run(0.5);
    EXPECT_FALSE(offer->gameObject().ActiveSelf());
    EXPECT_TRUE(ui->mainMenu.Live()->gameObject().ActiveSelf());

    // Kept after a restart: the next scene furnishes the room with it.
    game::UserConfig::ResetInstance();
    OpenGame();
    ui = game::UIManager::Existing();
    EXPECT_EQ(RoomShows()[2], AuthoredName(2, 4));
    EXPECT_EQ(RoomShows()[3], AuthoredName(3, 1));
}

TEST_F(DecorRoomsTest, OfferThatIsDeclinedOrNotWatchedGivesNothing) {
    ui->ShowTryDecorMenu(game::ItemDecorRewardData(0, 5));
    game::TryDecorMenu* offer = ui->tryDecorMenu.Live();
    EXPECT_EQ(offer->nameTxt.Live()->GetText(), "New Shelf");
    EXPECT_FLOAT_EQ(offer->icon.Live()->transform().LocalScale().x, 1.25f);
    offer->PressedCollectBtn();  // the advert is not watched to the end
    offer->PressedBackBtn();
    Run(0.5);
    EXPECT_FALSE(offer->gameObject().ActiveSelf());
    EXPECT_FALSE(User().HasDecorItem(5, 0));
    EXPECT_EQ(User().DecorItem6Using(), -1);
    EXPECT_EQ(Count("reward_decor_0_5"), 0);
}

TEST_F(DecorRoomsTest, TutorialBackBringsTheMrecBackAndGoFadesIntoTheDecorMenu) {
    game::RemoteConfig::Instance()->SetAllowShowMRECAds(true);
    ads->mrecReady = true;
    User().SetCoin(500);
    // Won level 8: the win screen offers the tutorial half a second after it shows.
    game::GameManager::Instance()->LoadLevel();
    ui->ShowWinMenu();
    Run(1.0);
    game::TutorialDecorMenu* tut = ui->tutorialDecorMenu.Live();
    ASSERT_NE(tut, nullptr);
    EXPECT_TRUE(tut->gameObject().ActiveSelf());
    EXPECT_EQ(engine::Preferences::GetInt("FirstShowTutDecor", 0), 1);
    ads->calls.clear();
    tut->PressedBackBtn();
    Run(0.5);
    EXPECT_FALSE(tut->gameObject().ActiveSelf());
    EXPECT_NE(std::find(ads->calls.begin(), ads->calls.end(), "ShowMRECsAds"), ads->calls.end())
        << "back brings the MREC back";
    EXPECT_TRUE(ui->winMenu.Live()->gameObject().ActiveSelf());
    // Written once: the next win does not offer it again.
    ui->winMenu.Live()->PressedRetryBtn();
    Run(2.0);
    ui->ShowWinMenu();
    Run(1.0);
    EXPECT_FALSE(tut->gameObject().ActiveSelf());

    // Go: the level goes, the room and the decor menu come, the MREC stays away.
    tut->Show();
    ads->calls.clear();
    tut->PressedGoBtn();
    Run(1.6);
    EXPECT_FALSE(tut->gameObject().ActiveSelf());
    EXPECT_FALSE(ui->winMenu.Live()->gameObject().ActiveSelf());
    EXPECT_EQ(game::GameManager::Instance()->currentLevel.Live(), nullptr);
    EXPECT_TRUE(ui->roomObj.Live()->ActiveSelf());
    ASSERT_NE(ui->decorMenu.Live(), nullptr);
    EXPECT_TRUE(ui->decorMenu.Live()->gameObject().ActiveSelf());
    for (const std::string& c : ads->calls) EXPECT_NE(c, "ShowMRECsAds");
    EXPECT_NE(std::find(ads->calls.begin(), ads->calls.end(), "HideBanner"), ads->calls.end());
}

}  // namespace screens_test
