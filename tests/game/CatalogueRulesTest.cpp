/*
 * Tests what UserConfig lets the player try, buy or be offered, using small catalogues made of
 * bare prices, and then checks the shipped catalogue files and the errors for broken ones. Skins,
 * Toilets and Decor refill the catalogues held by the GameManager, and a price of 0 stands for an
 * advert item. Coins and ownership live in the profile and survive a refill, so the steps of a
 * test build on each other.
 */
#include <set>

#include "game/GameFixture.h"
#include "game/Managers.h"
#include "game/flow/GameManager.h"

using engine::Preferences;
using game::GameManager;
using game::UserConfig;

namespace {
struct CatalogueRulesTest : testing_support::GameFixture {
    GameManager* gm = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        Preferences::SetInt("IsFirstPlay", 1);  // no first-play grant: ownership as each test sets it
        UserConfig::Instance().Init();
        gm = testing_support::MakeGameManager();
        gm->data = std::make_shared<game::ShopSkinCatalogue>();
        // Row 0 holds the dog skins and row 1 the toilets. Both must exist, because Skins and
        // Toilets index them without a check.
        gm->data->dataItems.resize(2);
        gm->dataDecor = std::make_shared<game::ItemDecorCatalogue>();
    }
    // The position in the list is the skin's id: {0, 100} makes skin 0 an advert item and skin 1
    // cost 100.
    void Skins(std::vector<int> prices) {
        auto& row = gm->data->dataItems[0].infoItems;
        row.clear();
        for (int p : prices) row.push_back({"s", "n", p});
    }
    void Toilets(std::vector<int> prices) {
        auto& row = gm->data->dataItems[1].infoItems;
        row.clear();
        for (int p : prices) row.push_back({"t", "n", p});
    }
    // The outer position is the decor type, the inner one the item within it.
    void Decor(std::vector<std::vector<int>> types) {
        gm->dataDecor->dataRoomObjs.clear();
        for (auto& prices : types) {
            game::DataItemObj t;
            for (int p : prices) t.infoItemObjs.push_back({p});
            gm->dataDecor->dataRoomObjs.push_back(t);
        }
    }
    UserConfig& p() { return UserConfig::Instance(); }
};
}  // namespace

TEST_F(CatalogueRulesTest, SkinAndToiletRules) {
    Skins({0, 100});
    p().UnlockSkin(0);
    p().UnlockSkin(1);
    // With everything owned there is nothing left to try or to buy.
    EXPECT_FALSE(p().CanShowTrySkin());
    EXPECT_FALSE(p().CanBuyAllSkin());
    EXPECT_FALSE(p().CanBuySkin(1));

    Skins({0, 100, 0});  // skin 2: an unowned advert item
    EXPECT_TRUE(p().CanShowTrySkin());
    EXPECT_TRUE(p().CanBuyAllSkin());  // coin 0 >= price 0
    Skins({0, 100, 100});
    EXPECT_FALSE(p().CanBuyAllSkin());
    EXPECT_FALSE(p().CanBuySkin(2));
    p().SetCoin(100);
    EXPECT_TRUE(p().CanBuySkin(2));
    EXPECT_TRUE(p().CanBuyAllSkin());
    EXPECT_FALSE(p().CanBuySkin(99));  // outside the catalogue

    Toilets({0, 300});
    p().UnlockToilet(0);
    // Trying does not depend on coins: toilet 1 costs 300 and the player has 100 at this point.
    EXPECT_TRUE(p().CanShowTryToilet());
    EXPECT_FALSE(p().CanBuyToilet(1));
    EXPECT_FALSE(p().CanBuyAllToilet());
    p().SetCoin(300);
    EXPECT_TRUE(p().CanBuyToilet(1));
    // Owned, so not for sale, although the coins would cover its price of 0.
    EXPECT_FALSE(p().CanBuyToilet(0));
    p().UnlockToilet(1);
    EXPECT_FALSE(p().CanShowTryToilet());
}

TEST_F(CatalogueRulesTest, DecorScansSkipAdvertItems) {
    Decor({{0, 0}, {0, 600}, {0}});
    p().SetCoin(500);
    // Looks for the first type with an unowned item that has a price, whatever the coins. Type 0
    // has advert items only, so type 1 is found with its item at 600.
    EXPECT_EQ(p().RoomCanBuyNoAds(), 1);
    // This one does compare coins, and 500 is less than 600.
    EXPECT_FALSE(p().CanBuyDecorItemNoAds());

    Decor({{100, 200}, {0}, {300, 0}});
    p().UnlockDecor(0, 0);
    p().UnlockDecor(0, 1);
    // Type 0 is now owned and type 1 holds just an advert item, so the scan reaches type 2, where
    // 300 is within the 500 coins.
    EXPECT_EQ(p().RoomCanBuyNoAds(), 2);
    EXPECT_TRUE(p().CanBuyDecorItemNoAds());
}

TEST_F(CatalogueRulesTest, FreeDecorOfferPicksAnUnownedItem) {
    Decor({{10, 20}, {30}});
    p().UnlockDecor(0, 0);
    p().UnlockDecor(0, 1);
    p().UnlockDecor(1, 0);
    EXPECT_FALSE(p().ItemDecorCanBuyNoAds().has_value());
    // Only item 1 of type 1 is unowned. It is offered at a price of 999 although the test has
    // given the player no coins.
    Decor({{10, 20}, {30, 999}});
    for (int i = 0; i < 5; ++i) {
        auto pick = p().ItemDecorCanBuyNoAds();
        ASSERT_TRUE(pick.has_value());
        // The two fields run crosswise to their names, so code that uses a pick must read them
        // this way round.
        EXPECT_EQ(pick->idRoom, 1);  // item id
        EXPECT_EQ(pick->idItem, 1);  // decor type
    }
    // The earlier unlocks still hold, which leaves item 2 of type 0 and item 1 of type 1.
    Decor({{10, 20, 30}, {40, 50}});
    std::set<std::pair<int, int>> seen;
    // The pick varies from call to call, so many draws are gathered until both candidates have
    // been seen.
    for (int i = 0; i < 200; ++i) {
        auto pick = p().ItemDecorCanBuyNoAds();
        ASSERT_TRUE(pick);
        seen.insert({pick->idItem, pick->idRoom});
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 2}, {1, 1}}));
}

TEST_F(CatalogueRulesTest, DecorPriceComesFromTheTypeOpenInTheMenu) {
    Decor({{100}, {900}});
    p().SetCoin(500);
    // The price is 100 by the item's own type. With row 1 as the third argument the price is 900,
    // more than the 500 coins.
    EXPECT_TRUE(p().CanBuyDecorItem(0, 0));
    EXPECT_TRUE(p().CanBuyDecorItem(0, 0, 0));
    // The decor menu has row 1 open: its price holds.
    EXPECT_FALSE(p().CanBuyDecorItem(0, 0, 1));
    p().SetCoin(900);
    EXPECT_TRUE(p().CanBuyDecorItem(0, 0, 1));
    p().UnlockDecor(1, 0);
    // Ownership goes by the type in the first argument: the item is owned, so 900 coins do not
    // make it buyable.
    EXPECT_FALSE(p().CanBuyDecorItem(1, 0, 1));
}

TEST_F(CatalogueRulesTest, UnlockRoomMark) {
    EXPECT_EQ(p().CheckUnlockRoom(), 0);
    Preferences::SetInt("IsUnlockRoom", 5);
    // A stored 5 is answered with 2, so callers do not get the preference as it stands.
    EXPECT_EQ(p().CheckUnlockRoom(), 2);
}

TEST(CatalogueAssets, ShippedCataloguesLoadAndFitTheRules) {
    // These tests use no fixture, so the asset root and the type registration are set up here,
    // before the first Load.
    engine::Resources::SetRoot(std::filesystem::path(SNOUT_SOURCE_DIR) / "assets");
    game::RegisterGameTypes();
    auto skins = engine::Resources::Load<game::ShopSkinCatalogue>(GameManager::kSkinCataloguePath);
    auto decor = engine::Resources::Load<game::ItemDecorCatalogue>(GameManager::kDecorCataloguePath);
    auto ropes = engine::Resources::Load<std::vector<game::RopeMaterial>>(GameManager::kRopeMaterialsPath);
    ASSERT_TRUE(skins);
    ASSERT_TRUE(decor);
    ASSERT_TRUE(ropes);
    ASSERT_EQ(skins->dataItems.size(), 2u);
    EXPECT_GE(skins->Row(0).size(), 2u);  // the daily bonus grants skin 1
    EXPECT_FALSE(skins->Row(1).empty());
    EXPECT_EQ(decor->dataRoomObjs.size(), 6u);
    EXPECT_EQ(ropes->size(), skins->Row(0).size());  // one rope per dog skin
    for (const auto& skin : skins->Row(0)) {
        // An empty name would pass the check below, because the path would then be the directory
        // itself.
        EXPECT_FALSE(skin.idSkin.empty());
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(SNOUT_SOURCE_DIR) / "assets/Sprites/Dog" / skin.idSkin))
            << skin.idSkin;
    }
    // Materials are named without an extension, so ".svg" is added before looking for the file.
    for (const auto& rope : *ropes)
        for (const auto& m : rope.materials)
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SNOUT_SOURCE_DIR) / "assets" / (m + ".svg")))
                << m;
}

TEST(CatalogueAssets, BrokenCataloguesNameTheBadMember) {
    std::string error;
    EXPECT_FALSE(game::ShopSkinCatalogue::FromJson(R"({"dataItems":[{"infoItems":[{"price":"cheap"}]}]})", error));
    // The error gives the path from the top of the document down to the bad member, with list
    // positions, and quotes the value found.
    EXPECT_EQ(error, "dataItems[0].infoItems[0].price: expected a whole number, found \"cheap\"");
    EXPECT_FALSE(game::ItemDecorCatalogue::FromJson("{oops", error));
    EXPECT_EQ(error, "ItemDecorCatalogue: not valid JSON");
    std::string seven = R"({"dataRoomObjs":[{},{},{},{},{},{},{}]})";
    EXPECT_FALSE(game::ItemDecorCatalogue::FromJson(seven, error));
    EXPECT_NE(error.find("at most 6"), std::string::npos);
    // An unknown member is ignored, a missing infoItems is accepted, and the number 1 is read as
    // the enum value Character.
    auto ok = game::ShopSkinCatalogue::FromJson(R"({"dataItems":[{"eTabSkin":1,"extra":3}]})", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->dataItems[0].eTabSkin, game::eTabSkin::Character);
}
