// The skin and toilet shops and the toilet offer in the game scene with the shipped
// layouts: card states, buying with coins and with a rewarded advert, equipping and who
// follows it, and where closing the skin shop leads.
#include <algorithm>
#include <set>

#include "ScreensFixture.h"
#include "engine/core/EventBus.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/FakeAdManager.h"
#include "game/core/EventVariables.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/ItemUI.h"
#include "game/ui/LoseMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/ShopSkinMenu.h"
#include "game/ui/ShopToiletMenu.h"
#include "game/ui/ToiletItemUI.h"
#include "game/ui/TryToiletMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinMenu.h"

namespace screens_test {

namespace {

using game::UserConfig;

// Drives the skin shop, the toilet shop and the toilet offer through their button handlers in the
// loaded game scene, then compares cards, profile, event bus and advert calls. The fixture
// prepares a profile, opens the scene on the main menu and puts a fake advert manager behind the
// bridge, so a test decides itself whether a rewarded advert pays. The helpers pick skins by price
// and ownership from the loaded catalogue, so tests name hardly any fixed ids. Tests share the
// profile singleton with the screens, so a change made through it shows in what the cards read.
class ShopsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        UserConfig& user = UserConfig::Instance();
        user.Init();
        // The profile is filled in before OpenGame, because the scene chooses its opening screen
        // from it while loading.
        user.SetBestLevel(8);  // the game scene opens on the main menu
        user.SetCurLevel(8);
        user.SetDailyLogin(7);  // and no calendar on top
        OpenGame();
        ui = game::UIManager::Existing();
        ASSERT_NE(ui, nullptr);
        // The fake needs the bridge object, which is there only once the scene is open. It sits on
        // the bridge's own game object and is then set as the manager the bridge calls.
        ads = game::MarlowBridge::Get()->gameObject().AddComponent<testing_support::FakeAdManager>();
        game::MarlowBridge::Get()->maxAds = ads;
        ads->rewardReady = true;
        Run(0.5);
        menu = dynamic_cast<game::MainMenu*>(ui->mainMenu.Live());
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use ui and menu
        // without checking them again.
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->gameObject().ActiveSelf());
    }
    UserConfig& User() { return UserConfig::Instance(); }
    const std::vector<game::InfoItem>& Row(int row) { return game::LevelHost::Instance()->data->Row(row); }
    // The first dog skin the player does not own whose price matches `coins` (> 0) or is an advert (0).
    int Skin(bool forCoins) {
        // Ids are tried from 0 upwards and ownership is read at call time, so the same call gives
        // another id once the first match is unlocked. The result is -1 when nothing matches.
        const auto& row = Row(game::ShopSkinCatalogue::kDogRow);
        for (size_t id = 0; id < row.size(); ++id)
            if (!User().HasSkin(static_cast<int>(id)) && (row[id].price > 0) == forCoins) return static_cast<int>(id);
        return -1;
    }
    game::ShopSkinMenu* OpenSkinShop() {
        menu->PressedSkinBtn();
        auto* shop = dynamic_cast<game::ShopSkinMenu*>(ui->shopSkinMenu.Live());
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void. A missing shop
        // is returned as null, so callers assert on it themselves.
        EXPECT_NE(shop, nullptr);
        Run(1.5);  // the cards have popped in
        return shop;
    }
    // at() throws for an id beyond the cards, so a short catalogue fails the test instead of
    // reading past the end.
    game::ItemUI* Card(game::ShopSkinMenu* shop, int id) { return shop->itemUIs.at(static_cast<size_t>(id)).Live(); }
    int AnalyticsCount(const std::string& name) {
        int n = 0;
        for (auto& e : EventNames()) n += e == name ? 1 : 0;
        return n;
    }
    // Reads the name from the skeleton itself, so it tells what is drawn and not what the profile
    // says. The reference must be live.
    std::string DogSkin(const engine::Ref<engine::SkeletonGraphic>& g) { return g.Live()->Skeleton().SkinName(); }

    game::UIManager* ui = nullptr;
    game::MainMenu* menu = nullptr;
    testing_support::FakeAdManager* ads = nullptr;
};

}  // namespace

TEST_F(ShopsTest, CardsShowTheCatalogueInTheirFourStatesAndPopInOneAfterAnother) {
    const int coinSkin = Skin(true), adSkin = Skin(false);
    ASSERT_GE(coinSkin, 0);
    ASSERT_GE(adSkin, 0);
    // Unlocking this skin also makes the later Skin(false) move on to a different advert skin,
    // which the table needs for its unowned case.
    User().UnlockSkin(adSkin);  // owned, not equipped
    const int equipped = User().SkinUsing();
    // The balance equals the price, the lowest one at which the card may count as affordable.
    User().SetCoin(Row(0)[static_cast<size_t>(coinSkin)].price);
    const int otherAd = Skin(false);
    game::MarlowBridge::Get()->lastTimeShowAd = -1000;  // no interstitial shown lately

    // Pressed directly, because OpenSkinShop would run 1.5 s and skip the pop-in that is measured
    // here.
    menu->PressedSkinBtn();
    auto* shop = dynamic_cast<game::ShopSkinMenu*>(ui->shopSkinMenu.Live());
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    ASSERT_EQ(shop->itemUIs.size(), Row(0).size());
    // Card i starts growing after i x 0.1 s.
    const double opened = Now();
    Step();
    EXPECT_FLOAT_EQ(Card(shop, 3)->transform().LocalScale().x, 0.0f);
    // Runs to 0.55 s after opening, with the frame already stepped taken off. Card 3 started at
    // 0.3 s and has had 0.25 s to grow, while card 9 is not due until 0.9 s.
    Run(opened + 0.3 + 0.25 - Now());
    EXPECT_NEAR(Card(shop, 3)->transform().LocalScale().x, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(Card(shop, 9)->transform().LocalScale().x, 0.0f);
    Run(1.0);
    for (size_t id = 0; id < Row(0).size(); ++id) {
        game::ItemUI* card = Card(shop, static_cast<int>(id));
        EXPECT_EQ(card->id, static_cast<int>(id));
        EXPECT_EQ(DogSkin(card->dogAnim), Row(0)[id].idSkin);
        EXPECT_EQ(DogSkin(card->mouthAnim), Row(0)[id].idSkin);
        EXPECT_NEAR(card->transform().LocalScale().x, 1.0f, 0.001f);
    }
    struct Case {
        int id;
        bool buy, use, used, ads, coins, notice;
    };
    // Columns follow the struct: buy, use, used, ads, coins, notice. The notice marks a card that
    // can be had right now, either by an advert or with the coins in hand.
    const Case cases[] = {
        {equipped, false, false, true, false, false, false},
        {adSkin, false, true, false, false, false, false},
        {coinSkin, true, false, false, false, true, true},  // exactly affordable
        {otherAd, true, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        game::ItemUI* card = Card(shop, c.id);
        SCOPED_TRACE("skin " + std::to_string(c.id));
        EXPECT_EQ(On(card->buyObj), c.buy);
        EXPECT_EQ(On(card->useObj), c.use);
        EXPECT_EQ(On(card->usedObj), c.used);
        // The advert and price marks are compared only where the buy button shows; for owned skins
        // the table makes no claim about them.
        if (c.buy) {
            EXPECT_EQ(On(card->adsObj), c.ads);
            EXPECT_EQ(On(card->coinObj), c.coins);
        }
        EXPECT_EQ(On(card->noticeCoinObj), c.notice);
    }
    EXPECT_EQ(Card(shop, coinSkin)->priceTxt.Live()->text, std::to_string(Row(0)[static_cast<size_t>(coinSkin)].price));
    // Opening the skin shop asks for the "open_decor" interstitial.
    EXPECT_NE(std::find(ads->calls.begin(), ads->calls.end(), "ShowInterAds open_decor"), ads->calls.end());
}

TEST_F(ShopsTest, BuyingWithCoinsTakesTheExactPriceEquipsAndEveryScreenFollows) {
    const int skin = Skin(true);
    const int price = Row(0)[static_cast<size_t>(skin)].price;
    // With exactly the price in hand a correct purchase ends at 0, so a wrong deduction shows at
    // once.
    User().SetCoin(price);
    const int before = User().SkinUsing();
    game::ShopSkinMenu* shop = OpenSkinShop();
    ASSERT_NE(shop, nullptr);
    // The toilet shop's cards exist too, to show they ignore a dog skin's change.
    ui->shopToiletMenu.Live();
    std::vector<int> balanceAtSpend;
    auto& bus = engine->Events();
    // Records the balance at the moment of each event. A single entry of 0 later shows both that
    // the event came once and that the coins were already gone by then.
    bus.Subscribe(game::EventVariables::SpendCoin, [&] { balanceAtSpend.push_back(User().Coin()); });

    Card(shop, skin)->PressedBuyBtn();
    // No frame runs between the press and these checks, so the whole purchase has to finish inside
    // PressedBuyBtn.
    EXPECT_EQ(User().Coin(), 0);
    EXPECT_EQ(balanceAtSpend, std::vector<int>{0});  // "SpendCoin" after the balance dropped
    EXPECT_TRUE(User().HasSkin(skin));
    EXPECT_EQ(User().SkinUsing(), skin);
    // The default of -1 tells a value that was never stored from skin 0.
    EXPECT_EQ(engine::Preferences::GetInt("skinUsing", -1), skin);
    EXPECT_TRUE(On(Card(shop, skin)->usedObj));
    EXPECT_FALSE(On(Card(shop, skin)->buyObj));
    // The card that was equipped drops its mark; every notice reflects the new balance.
    EXPECT_FALSE(On(Card(shop, before)->usedObj));
    EXPECT_TRUE(On(Card(shop, before)->useObj));
    for (auto& ref : shop->itemUIs) {
        const game::ItemUI* card = ref.Live();
        // At a balance of 0 no coin skin is affordable, so only unowned advert skins, those with a
        // price of 0 or less, keep their notice.
        EXPECT_EQ(On(card->noticeCoinObj), !User().HasSkin(card->id) && card->price <= 0) << card->id;
    }
    EXPECT_EQ(Count("sound", "GetReward"), 1);
    EXPECT_EQ(AnalyticsCount("reward_skin_" + std::to_string(skin)), 0);  // coins log nothing
    // The counter counts down to the new balance.
    Run(0.5);
    // The text changes over time, unlike the profile's balance, so it is read only after half a
    // second.
    EXPECT_EQ(game::EconomyMenu::Instance()->coinText.Live()->text, "0");

    // Not enough coins: the notice, and nothing else changes.
    const int next = Skin(true);
    // The skin just bought is now owned and is passed over. Any price above 0 is too much for the
    // empty balance.
    ASSERT_GE(next, 0);
    Card(shop, next)->PressedBuyBtn();
    ASSERT_NE(ui->noticeMenu.Live(), nullptr);
    EXPECT_TRUE(ui->noticeMenu.Live()->gameObject().ActiveSelf());
    EXPECT_EQ(ui->noticeMenu.Live()->content, "Not enough coin");
    EXPECT_FALSE(User().HasSkin(next));
    EXPECT_EQ(User().SkinUsing(), skin);
    // Still one entry: the refused purchase announced no spend.
    EXPECT_EQ(balanceAtSpend.size(), 1u);

    // Equipping an owned skin moves the mark back, the shop closes to the main menu,
    // which wears the equipped skin.
    Card(shop, before)->PressedUseBtn();
    EXPECT_EQ(User().SkinUsing(), before);
    EXPECT_TRUE(On(Card(shop, before)->usedObj));
    EXPECT_TRUE(On(Card(shop, skin)->useObj));
    // Puts the bought skin back on, so the main menu must show a different skin from the one it
    // wore when the shop was opened. A menu that did not refresh would fail below.
    Card(shop, skin)->PressedUseBtn();
    ui->noticeMenu.Live()->Hide();
    shop->PressedBackBtn();
    EXPECT_FALSE(shop->gameObject().ActiveSelf());
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
    EXPECT_EQ(DogSkin(menu->dogAnim), Row(0)[static_cast<size_t>(skin)].idSkin);
    EXPECT_EQ(DogSkin(menu->mouthAnim), Row(0)[static_cast<size_t>(skin)].idSkin);
}

TEST_F(ShopsTest, AnAdvertSkinIsOwnedOnlyWhenTheAdvertCompletes) {
    const int skin = Skin(false);
    // With no coins the skin can only come from the advert, and the balance check at the end shows
    // that nothing was charged.
    User().SetCoin(0);
    game::ShopSkinMenu* shop = OpenSkinShop();
    ASSERT_NE(shop, nullptr);
    game::ItemUI* card = Card(shop, skin);
    const std::string logged = "reward_skin_" + std::to_string(skin);

    card->PressedBuyBtn();  // abandoned: the advert closes without paying
    EXPECT_EQ(ads->calls.back(), "ShowRewardAds buy_item");
    // The fake holds the reward callback until the test runs it. Clearing it stands for an advert
    // closed early: nothing is granted and the card stays for sale.
    ads->pendingReward.Clear();
    Run(0.2);
    EXPECT_FALSE(User().HasSkin(skin));
    EXPECT_TRUE(On(card->buyObj));
    EXPECT_TRUE(On(card->adsObj));
    EXPECT_EQ(AnalyticsCount(logged), 0);

    card->PressedBuyBtn();
    ASSERT_EQ(ads->calls.back(), "ShowRewardAds buy_item");
    // Running the held callback stands for an advert watched to the end; the grant, the equipping
    // and the log entry all happen inside this call.
    ads->pendingReward.Invoke();
    EXPECT_TRUE(User().HasSkin(skin));
    EXPECT_EQ(User().SkinUsing(), skin);
    EXPECT_TRUE(On(card->usedObj));
    EXPECT_EQ(User().Coin(), 0);
    // Counted over both presses, so the abandoned advert added no entry.
    EXPECT_EQ(AnalyticsCount(logged), 1);
}

TEST_F(ShopsTest, TheSkinShopClosesBackToTheScreenItWasOpenedFrom) {
    // The medium advert needs both the remote permission and a ready advert; without them the
    // checks for its return could not pass.
    game::RemoteConfig::Instance()->SetAllowShowMRECAds(true);
    ads->mrecReady = true;
    auto mrecShowing = [] { return game::MarlowBridge::Get()->IsMRECsShowing; };
    enum class From { Main, Win, Lose };
    // All three passes share one scene and profile, so each has to leave the main menu up and no
    // advert showing for the next.
    for (From from : {From::Main, From::Win, From::Lose}) {
        SCOPED_TRACE(static_cast<int>(from));
        game::UIMenu* under = menu;
        if (from == From::Main) {
            menu->PressedSkinBtn();
        } else {
            ui->mainMenu.Live()->Hide();
            if (from == From::Win) {
                ui->ShowWinMenu();
                under = ui->winMenu.Live();
                Run(1.5);
                ui->winMenu.Live()->PressedSkinBtn();
            } else {
                ui->ShowLoseMenu();
                under = ui->loseMenu.Live();
                Run(1.5);
                ui->loseMenu.Live()->PressedSkinBtn();
            }
        }
        game::UIMenu* shop = ui->shopSkinMenu.Live();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->gameObject().ActiveSelf());
        // The main menu goes away while the shop is open; the win and lose screens stay active
        // beneath it.
        EXPECT_EQ(under->gameObject().ActiveSelf(), from != From::Main);
        // No medium advert over the cards; the one of the win or lose screen comes back after.
        EXPECT_FALSE(mrecShowing());
        // Equipping here redresses the dog of the screen underneath.
        auto* skinShop = dynamic_cast<game::ShopSkinMenu*>(shop);
        // Gives ids 1, 2 and 3 for Main, Win and Lose. A new skin in each pass means a dog still
        // dressed from the pass before cannot match.
        const int wear = static_cast<int>(from) + 1;
        User().UnlockSkin(wear);
        Run(1.5);
        skinShop->itemUIs.at(static_cast<size_t>(wear)).Live()->PressedUseBtn();
        const std::string worn = Row(0)[static_cast<size_t>(wear)].idSkin;
        // The main menu is hidden at this point, so its dog is not compared here.
        if (from == From::Win) {
            EXPECT_EQ(DogSkin(ui->winMenu.Live()->dogAnim), worn);
        } else if (from == From::Lose) {
            EXPECT_EQ(DogSkin(ui->loseMenu.Live()->dogAnim), worn);
        }
        Run(0.5);
        shop->Hide();
        EXPECT_TRUE(under->gameObject().ActiveSelf());
        EXPECT_EQ(menu->gameObject().ActiveSelf(), from == From::Main);
        EXPECT_EQ(mrecShowing(), from != From::Main);
        if (from != From::Main) {
            // Switches the win or lose screen off directly and takes down its advert, so neither
            // is left when the next pass begins.
            under->gameObject().SetActive(false);
            game::MarlowBridge::Get()->HideMRECs(true);
        }
        ui->ShowMainMenu();
    }
}

TEST_F(ShopsTest, TakingAToiletCostsNothingAndOnlyToiletCardsFollowIt) {
    // An empty balance matters here: the toilet taken below has a price above 0 and must still be
    // granted.
    User().SetCoin(0);
    const int equipped = User().ToiletUsing();
    menu->PressedToiletBtn();
    auto* shop = dynamic_cast<game::ShopToiletMenu*>(ui->shopToiletMenu.Live());
    ASSERT_NE(shop, nullptr);
    Run(1.5);
    const auto& row = Row(game::ShopSkinCatalogue::kToiletRow);
    ASSERT_EQ(shop->itemUIs.size(), row.size());
    int coinToilet = -1;
    for (size_t id = 0; id < row.size(); ++id) {
        const game::ToiletItemUI* card = shop->itemUIs[id].Live();
        EXPECT_EQ(card->nameTxt.Live()->text, row[id].name);
        EXPECT_NE(card->male.Live()->GetSprite(), nullptr);
        EXPECT_NE(card->female.Live()->GetSprite(), nullptr);
        EXPECT_EQ(On(card->noticeObj), User().CanBuyToilet(static_cast<int>(id)));
        // Remembers the first unowned toilet with a price, the kind whose card shows coins and not
        // the advert mark.
        if (!User().HasToilet(static_cast<int>(id)) && row[id].price > 0 && coinToilet < 0)
            coinToilet = static_cast<int>(id);
    }
    ASSERT_GE(coinToilet, 0);
    game::ToiletItemUI* card = shop->itemUIs[static_cast<size_t>(coinToilet)].Live();
    EXPECT_TRUE(On(card->buyCoinObj));
    EXPECT_TRUE(card->priceTxt.Live()->gameObject().ActiveSelf());
    EXPECT_FALSE(On(card->adsObj));

    // A dog skin's change leaves the equipped toilet's mark alone.
    game::ToiletItemUI* old = shop->itemUIs[static_cast<size_t>(equipped)].Live();
    ASSERT_TRUE(On(old->usedObj));
    auto& bus = engine->Events();
    // The data is the catalogue row and then the id, set before Emit because listeners read it
    // from the bus. Row 0 means dogs. The id is that of another toilet, so a card that looked only
    // at the id would drop its mark.
    bus.SetData(game::EventVariables::ChangeSkin, {0, coinToilet});
    bus.Emit(game::EventVariables::ChangeSkin);
    EXPECT_TRUE(On(old->usedObj));

    card->PressedBuyBtn();
    EXPECT_TRUE(User().HasToilet(coinToilet));
    EXPECT_EQ(User().ToiletUsing(), coinToilet);
    EXPECT_EQ(User().Coin(), 0);
    EXPECT_TRUE(On(card->usedObj));
    EXPECT_FALSE(On(old->usedObj));
    EXPECT_TRUE(On(old->useObj));
    // No rewarded advert was asked for either, so the toilet came without coins or an advert.
    EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "ShowRewardAds buy_item"), 0);

    shop->PressedBackBtn();
    EXPECT_FALSE(shop->gameObject().ActiveSelf());
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
}

TEST_F(ShopsTest, TheToiletOfferDrawsOnlyUnownedToiletsAndGivesItOutright) {
    const auto& row = Row(game::ShopSkinCatalogue::kToiletRow);
    const int total = static_cast<int>(row.size());
    // Several unowned: each draw is one of them, and more than one comes up.
    std::set<int> drawn;
    // Declining closes the offer and leaves the toilet unowned, so every round draws from the same
    // set. Which ids come up is not fixed, so the test asks only for more than one.
    for (int i = 0; i < 40; ++i) {
        ui->ShowTryToiletMenu();
        auto* offer = dynamic_cast<game::TryToiletMenu*>(ui->tryToiletMenu.Live());
        EXPECT_FALSE(User().HasToilet(offer->id));
        drawn.insert(offer->id);
        offer->PressedNoThankBtn();
    }
    EXPECT_GT(drawn.size(), 1u);

    // Every toilet but one owned: the offer is always that one.
    for (int id = 0; id < total; ++id)
        if (id != 3) User().UnlockToilet(id);
    // The loop skipped id 3, but the profile must not have owned it beforehand either, or there
    // would be nothing left to offer.
    ASSERT_FALSE(User().HasToilet(3));
    for (int i = 0; i < 4; ++i) {
        ui->ShowTryToiletMenu();
        auto* offer = dynamic_cast<game::TryToiletMenu*>(ui->tryToiletMenu.Live());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->id, 3);
        offer->PressedNoThankBtn();
        EXPECT_FALSE(offer->gameObject().ActiveSelf());
    }
    // Four refusals granted nothing, and the same toilet was offered each time.
    EXPECT_FALSE(User().HasToilet(3));

    // Taking it: owned and equipped at once.
    ui->ShowTryToiletMenu();
    auto* offer = dynamic_cast<game::TryToiletMenu*>(ui->tryToiletMenu.Live());
    const int id = offer->id;
    // The decline button shows 3.5 s after the offer, 3 s after the take button.
    Run(0.3);
    // At 0.3 s the button is still at scale 0; after 4 s more, at 4.3 s, it is past its 3.5 s
    // start and fully grown.
    EXPECT_FLOAT_EQ(offer->skipBtn.Live()->LocalScale().x, 0.0f);
    Run(4.0);
    EXPECT_NEAR(offer->skipBtn.Live()->LocalScale().x, 1.0f, 0.01f);
    // Compares pointers, so this relies on LoadSprite giving the same sprite object for the same
    // path.
    EXPECT_EQ(offer->toiletMaleImg.Live()->GetSprite(),
              game::LevelHost::Instance()->LoadSprite("Toilet/Male/" + std::to_string(id)).get());
    offer->PressedTakeItBtn();
    EXPECT_TRUE(User().HasToilet(id));
    EXPECT_EQ(User().ToiletUsing(), id);
    EXPECT_FALSE(offer->gameObject().ActiveSelf());
    // The event's data stays readable on the bus after the emit: row 1 for toilets, then the id
    // taken.
    EXPECT_EQ(engine->Events().GetDataInt(game::EventVariables::ChangeSkin, 0), 1);
    EXPECT_EQ(engine->Events().GetDataInt(game::EventVariables::ChangeSkin, 1), id);
    // Nothing left to offer: the offer does not stay open.
    ui->ShowTryToiletMenu();
    // Every toilet is owned by now, so the draw has no candidate; the offer must end up closed and
    // the equipped toilet unchanged.
    EXPECT_FALSE(offer->gameObject().ActiveSelf());
    EXPECT_EQ(User().ToiletUsing(), id);
}

}  // namespace screens_test
