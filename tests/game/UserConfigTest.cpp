/*
 * Exercises the player profile against the preference store: what Init reads, what the setters and
 * unlocks write, and how bad stored values are treated. The usual path is to plant raw values with
 * Preferences, call Init, then compare the profile's getters with the store. Setting IsFirstPlay
 * to 1 beforehand keeps Init from granting the first items. UserConfig::ResetInstance drops the
 * profile but not the store, so a new Init shows what was really saved.
 */
#include <functional>

#include "engine/core/Connectivity.h"
#include "game/GameFixture.h"
#include "game/core/GameplayVariables.h"

using engine::Preferences;
using game::UserConfig;

namespace {
struct UserConfigTest : testing_support::GameFixture {
    // Asks for the instance on each call, so after ResetInstance it returns the new profile; a
    // reference taken earlier must not be used past that point.
    UserConfig& profile() { return UserConfig::Instance(); }
};
}  // namespace

TEST_F(UserConfigTest, FreshInstallAfterInit) {
    UserConfig& p = profile();
    EXPECT_TRUE(p.isLoading);
    EXPECT_EQ(p.BestLevel(), 0);  // nothing read before Init
    p.Init();
    EXPECT_EQ(p.BestLevel(), 1);
    EXPECT_EQ(p.CurLevel(), 1);
    EXPECT_EQ(p.Coin(), 0);
    EXPECT_TRUE(p.HasSkin(0));
    EXPECT_TRUE(p.HasToilet(0));
    EXPECT_EQ(p.SkinUsing(), 0);
    EXPECT_EQ(p.ToiletUsing(), 0);
    EXPECT_TRUE(p.Music());
    EXPECT_TRUE(p.Sound());
    EXPECT_TRUE(p.Vibrate());
    EXPECT_TRUE(p.HasAds());
    EXPECT_FALSE(p.Rate());
    EXPECT_FALSE(p.CanShowTryDecor());
    EXPECT_EQ(p.SkinReward(), -1);
    // There are six decor types, numbered 0 to 5; -1 means that no item is in use.
    for (int t = 0; t < 6; ++t) EXPECT_EQ(p.DecorItemUsing(t), -1);
    EXPECT_EQ(Preferences::GetInt("IsFirstPlay"), 1);
    EXPECT_EQ(Preferences::GetString("skinOwned"), "AQAAAAA=");
    EXPECT_EQ(Preferences::GetString("toiletOwned"), "AQAAAAA=");
    // Init reads; apart from the first-play grant it writes nothing.
    EXPECT_FALSE(Preferences::HasKey("bestLevel"));
    EXPECT_FALSE(Preferences::HasKey("music"));
}

TEST_F(UserConfigTest, FirstStartHoldsTheGrantTwiceAndStoresItAgainOnTheNextUnlock) {
    UserConfig& p = profile();
    p.Init();
    // In memory the first-play grant of id 0 is held twice. An unlock writes the whole list, so
    // the second 0 reaches the store together with the new id.
    EXPECT_EQ(p.SkinOwned(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(p.ToiletOwned(), (std::vector<int32_t>{0, 0}));
    p.UnlockSkin(5);
    EXPECT_EQ(Preferences::GetString("skinOwned"), "AQAAAAAAAAAABQAAAA==");
    p.UnlockToilet(3);
    EXPECT_EQ(Preferences::GetString("toiletOwned"), "AQAAAAAAAAAAAwAAAA==");
}

TEST_F(UserConfigTest, UnlockingAnOwnedIdWritesNothing) {
    Preferences::SetInt("IsFirstPlay", 1);
    Preferences::SetString("skinOwned", "AQAAAAADAAAA");  // [0, 3]
    UserConfig& p = profile();
    p.Init();
    // Replaces the stored text without the profile knowing; had UnlockSkin(3) saved the list, the
    // marker would be gone.
    Preferences::SetString("skinOwned", "marker");
    p.UnlockSkin(3);
    EXPECT_EQ(Preferences::GetString("skinOwned"), "marker");
    p.UnlockDecor(2, 4);
    p.UnlockDecor(2, 4);
    EXPECT_EQ(p.DecorItemOwned(2), (std::vector<int32_t>{4}));
    // Decor types count from 0 but their keys count from 1, so type 2 is stored under
    // decorItem3Owned. The repeated unlock leaves a single 4 in the list.
    EXPECT_EQ(Preferences::GetString("decorItem3Owned"), "AQQAAAA=");
}

TEST_F(UserConfigTest, BoolsReadTrueOnlyForOne) {
    Preferences::SetInt("IsFirstPlay", 1);
    Preferences::SetInt("music", 0);
    // Neither 2 nor -1 counts as true. Sound and ads, which are on in a fresh install, therefore
    // read as off here.
    Preferences::SetInt("sound", 2);
    Preferences::SetInt("vibrate", 1);
    Preferences::SetInt("rate", 1);
    Preferences::SetInt("hasAds", -1);
    UserConfig& p = profile();
    p.Init();
    EXPECT_FALSE(p.Music());
    EXPECT_FALSE(p.Sound());
    EXPECT_TRUE(p.Vibrate());
    EXPECT_TRUE(p.Rate());
    EXPECT_FALSE(p.HasAds());
    p.SetSound(true);
    EXPECT_EQ(Preferences::GetInt("sound"), 1);
    p.SetMusic(false);
    EXPECT_EQ(Preferences::GetInt("music"), 0);
}

TEST_F(UserConfigTest, BadOwnershipTextsReadEmptyWithALogLineAndTouchNothingElse) {
    Preferences::SetInt("IsFirstPlay", 1);
    Preferences::SetInt("coin", 40);
    struct Case {
        const char* key;
        std::string text;
        std::string line;
    };
    for (const Case& c :
         {Case{"skinOwned", "AQAAAA==", "Corrupt preference file for skinOwned"},
          Case{"skinOwned", "", "Corrupt preference file for skinOwned"},
          Case{"toiletOwned", "AAAAAAA=", "toiletOwned is not a Int32 array"},
          Case{"decorItem1Owned", "%%not base64%%", "Corrupt preference file for decorItem1Owned (not Base64)"}}) {
        SCOPED_TRACE(c.text);
        UserConfig::ResetInstance();
        // The first two cases expect the same line, so one left over from the round before would
        // hide a missing one.
        logLines.clear();
        Preferences::SetString("skinOwned", "AQAAAAADAAAA");
        Preferences::SetString("toiletOwned", "AQAAAAA=");
        Preferences::SetString("decorItem1Owned", "AQEAAAA=");
        // Must follow the three good texts, which would otherwise overwrite it. Each round thus
        // has exactly one bad list.
        Preferences::SetString(c.key, c.text);
        UserConfig& p = profile();
        p.Init();
        EXPECT_TRUE(Logged(c.line));
        // The key is turned into a std::string because == on two const char* compares addresses.
        // Together the three lines demand that the named list is empty and the other two are not.
        EXPECT_TRUE(p.SkinOwned().empty() == (std::string(c.key) == "skinOwned"));
        EXPECT_TRUE(p.ToiletOwned().empty() == (std::string(c.key) == "toiletOwned"));
        EXPECT_TRUE(p.DecorItemOwned(0).empty() == (std::string(c.key) == "decorItem1Owned"));
        EXPECT_EQ(p.Coin(), 40);
        // The bad text stays until the next unlock of that kind rewrites it.
        EXPECT_EQ(Preferences::GetString(c.key), c.text);
    }
    // The last round damaged only decorItem1Owned, so the toilet list still holds [0] and the
    // unlock appends 2.
    profile().UnlockToilet(2);
    EXPECT_EQ(Preferences::GetString("toiletOwned"), "AQAAAAACAAAA");  // [0, 2]
}

TEST_F(UserConfigTest, RaisingCurLevelRaisesBestLevelAndReportsLevelsCompleted) {
    MakeServices();
    Preferences::SetInt("IsFirstPlay", 1);
    Preferences::SetInt("bestLevel", 7);
    UserConfig& p = profile();
    p.Init();
    EXPECT_TRUE(Properties().empty());  // Init sets curLevel directly
    p.SetCurLevel(8);
    EXPECT_EQ(Preferences::GetInt("bestLevel"), 8);
    // Reaching level 8 means that 7 levels are completed, so the property carries 7. Going back to
    // level 3 afterwards neither lowers the best level nor reports again.
    EXPECT_EQ(Properties(), (std::vector<std::pair<std::string, std::string>>{{"level_reach", "7"}}));
    p.SetCurLevel(3);
    EXPECT_EQ(p.CurLevel(), 3);
    EXPECT_EQ(p.BestLevel(), 8);
    EXPECT_EQ(Properties().size(), 1u);
}

TEST_F(UserConfigTest, SettersStoreAnyValueUnderTheirKeys) {
    UserConfig& p = profile();
    p.Init();
    p.SetCoin(-25);
    p.SetSkinReward(4);
    p.SetWinLevel(2);
    p.SetDecorItem6Using(3);
    p.SetDailyLogin(5);
    p.SetRetendDay(9);
    p.SetDayPlayed(11);
    EXPECT_EQ(Preferences::GetInt("coin"), -25);
    EXPECT_EQ(Preferences::GetInt("skinReward"), 4);
    EXPECT_EQ(Preferences::GetInt("winLevel"), 2);
    EXPECT_EQ(Preferences::GetInt("decorItem6Using"), 3);
    EXPECT_EQ(Preferences::GetInt("dailyLogin"), 5);
    EXPECT_EQ(Preferences::GetInt("retendDay"), 9);
    EXPECT_EQ(p.DayPlayed(), 11);
    // Forces the next Init to read the store; the old instance would answer with the values it
    // already holds.
    UserConfig::ResetInstance();
    profile().Init();
    EXPECT_EQ(profile().Coin(), 0);               // no balance is negative: clamped on read
    EXPECT_EQ(Preferences::GetInt("coin"), -25);  // and left in the store until the next change
    EXPECT_EQ(profile().DecorItem6Using(), 3);
}

TEST_F(UserConfigTest, DecorTypesOutsideTheSixAreIgnored) {
    UserConfig& p = profile();
    p.Init();
    EXPECT_FALSE(p.HasDecorItem(6, 0));
    p.UnlockDecor(6, 0);
    p.UnlockDecor(-1, 0);
    // Type 6 would map to this key by the count-from-one rule, so its absence shows that the
    // unlock wrote nothing.
    EXPECT_FALSE(Preferences::HasKey("decorItem7Owned"));
    EXPECT_FALSE(p.HasDecorItem(6, 0));
}

TEST_F(UserConfigTest, InternetOffFollowsConnectivity) {
    engine::Connectivity::SetOverride(false);
    EXPECT_TRUE(profile().HasTurnOffInternet());
    engine::Connectivity::SetOverride(true);
    EXPECT_FALSE(profile().HasTurnOffInternet());
    // Removes the override, which would otherwise outlive this test.
    engine::Connectivity::SetOverride(std::nullopt);
}

TEST_F(UserConfigTest, StoredValuesOutsideTheirRangeAreClampedOnReadAndLogged) {
    struct Case {
        const char* key;
        int stored;
        std::function<int32_t(const UserConfig&)> read;
        int32_t expected;
    };
    // Each row gives a key, the raw stored value, the getter to ask and the clamped result. The
    // first row stores bestLevel but reads CurLevel, because Init derives the current level from
    // the best one. The lowest int is written as -2147483647 - 1, since 2147483648 does not fit an
    // int before the minus is applied.
    const Case cases[] = {
        // Best level 0 or -5 opened no level and said nothing.
        {"bestLevel", 0, [](const UserConfig& p) { return p.CurLevel(); }, 1},
        {"bestLevel", -5, [](const UserConfig& p) { return p.BestLevel(); }, 1},
        {"bestLevel", 9999, [](const UserConfig& p) { return p.BestLevel(); }, 51},
        {"coin", -40, [](const UserConfig& p) { return p.Coin(); }, 0},
        {"winLevel", 2147483647, [](const UserConfig& p) { return p.WinLevel(); }, 5},
        {"winLevel", -2147483647 - 1, [](const UserConfig& p) { return p.WinLevel(); }, 0},
        {"totalEarn", -1, [](const UserConfig& p) { return p.TotalEarn(); }, 0},
        {"skinReward", -7, [](const UserConfig& p) { return p.SkinReward(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        UserConfig::ResetInstance();
        logLines.clear();
        Preferences::SetInt(c.key, c.stored);
        profile().Init();
        EXPECT_EQ(c.read(profile()), c.expected);
        // The log has to name the key, the raw value, the allowed range and the value used: for a
        // bestLevel of 9999 that is 1 .. 51, read as 51. coin and totalEarn fall through to the
        // last range.
        EXPECT_TRUE(Logged(std::string("Stored \"") + c.key + "\" of " + std::to_string(c.stored) + " is outside " +
                           (std::string(c.key) == "bestLevel"    ? "1 .. 51"
                            : std::string(c.key) == "winLevel"   ? "0 .. 5"
                            : std::string(c.key) == "skinReward" ? "-1 .. 2147483647"
                                                                 : "0 .. 2147483647") +
                           "; read as " + std::to_string(c.expected)));
        // Otherwise the value would still be out of range in the following rounds and could be
        // logged there too.
        Preferences::DeleteKey(c.key);
    }
}

TEST_F(UserConfigTest, CoinsAndCountersSaturateInsteadOfWrapping) {
    Preferences::SetInt("coin", 2147483647);
    UserConfig& p = profile();
    p.Init();
    p.AddCoin(25);  // a win at the top of the range
    EXPECT_EQ(p.Coin(), 2147483647);
    EXPECT_EQ(Preferences::GetInt("coin"), 2147483647);
    // Brings the balance exactly to 0, so the further -10 tests the lower bound on its own.
    p.AddCoin(-2147483647);
    p.AddCoin(-10);
    EXPECT_EQ(p.Coin(), 0);  // never below nothing
    p.SetTotalEarn(2147483600);
    // 2147483600 + 100 would be 2147483700, which is 53 above the largest int, so the total stops
    // at 2147483647.
    p.AddTotalEarn(100);
    EXPECT_EQ(p.TotalEarn(), 2147483647);
}
