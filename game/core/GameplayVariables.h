/*
 * Gives one shared spelling to the texts under which values are stored, so that code writing a
 * value and code reading it meet at the same key. It holds constants only and does no reading or
 * writing itself.
 */
#pragma once
// Preference-store keys of the game. The player profile's own keys, the daily-bonus
// values, the remote values and the marks other screens and services keep.
namespace game {

// The text is what identifies a stored value: changing one leaves what was saved under the old
// text unread. Member names are no guide to the texts, which mix several styles, so use the
// constant and never build a key from its name.
struct GameplayVariables {
    // Player profile.
    static constexpr const char* BestLevel = "bestLevel";
    static constexpr const char* Coin = "coin";
    static constexpr const char* Rate = "rate";
    static constexpr const char* Music = "music";
    static constexpr const char* Sound = "sound";
    static constexpr const char* Vibrate = "vibrate";
    static constexpr const char* HasAds = "hasAds";
    static constexpr const char* CanShowTryDecor = "canShowTryDecor";
    static constexpr const char* SkinUsing = "skinUsing";
    static constexpr const char* ToiletUsing = "toiletUsing";
    static constexpr const char* DailyLogin = "dailyLogin";
    static constexpr const char* TotalSpend = "totalSpend";
    static constexpr const char* TotalEarn = "totalEarn";
    static constexpr const char* SkinReward = "skinReward";
    static constexpr const char* WinLevel = "winLevel";
    static constexpr const char* SkinOwned = "skinOwned";
    static constexpr const char* ToiletOwned = "toiletOwned";
    // Decor types 0..5 use "decorItem1Using".."decorItem6Using" and "...Owned".
    static constexpr const char* DecorItemUsing[6] = {"decorItem1Using", "decorItem2Using", "decorItem3Using",
                                                      "decorItem4Using", "decorItem5Using", "decorItem6Using"};
    // Kept in the same order as DecorItemUsing, so one index picks both keys of a decor type.
    static constexpr const char* DecorItemOwned[6] = {"decorItem1Owned", "decorItem2Owned", "decorItem3Owned",
                                                      "decorItem4Owned", "decorItem5Owned", "decorItem6Owned"};
    static constexpr const char* IsFirstPlay = "IsFirstPlay";
    static constexpr const char* RetendDay = "retendDay";
    static constexpr const char* DayPlayed = "dayPlayed";
    static constexpr const char* IsUnlockRoom = "IsUnlockRoom";

    // Daily bonus.
    static constexpr const char* LastTimeOpen = "lastTimeOpen";
    static constexpr const char* RetentType = "retent_type";

    // Other screens and services.
    static constexpr const char* IsFirstOpen = "IsFirstOpen";
    static constexpr const char* FirstShowTutDecor = "FirstShowTutDecor";
    // A pattern rather than a finished key: {0} is a slot to fill, so 12 gives "playlevel_12".
    static constexpr const char* PlayLevelFormat = "playlevel_{0}";
    static constexpr const char* AmountOpen = "Amount_Open";

    // Remote values.
    static constexpr const char* LevelShowAds = "LevelShowAds";
    static constexpr const char* TimeShowAds = "TimeShowAds";
    static constexpr const char* LevelDatas = "LevelDatas";
    static constexpr const char* AllowShowAOA = "allow_show_aoa";
    // The text differs from the member name in more than case.
    static constexpr const char* AllowShowMRECAds = "allow_mrecs_ads";
    static constexpr const char* StartShowAOA = "start_show_aoa";
    static constexpr const char* StartSkinReward = "start_skin_reward";
    static constexpr const char* ScoreRate = "score_rate";
    static constexpr const char* IdCandy = "id_candy";
};

}  // namespace game
