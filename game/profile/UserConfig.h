#pragma once
// The player profile: progress, coins, settings, equipped cosmetics, ownership lists
// and the counters behind the daily bonus and the skin reward. One object for the
// process, filled from the preferences store by Init; every persisted property is
// written through to the store the moment it is set.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/profile/ItemDecorRewardData.h"

namespace game {

struct ShopSkinCatalogue;
struct ItemDecorCatalogue;

class UserConfig {
public:
    static constexpr int kDecorTypes = 6;

    // Created on first use: empty lists, isLoading true, everything else 0 / false.
    static UserConfig& Instance();
    // Drops the profile object so the next Instance() starts afresh (tests, tools).
    static void ResetInstance();

    // What the profile asks of the layers above it, connected once by the flow
    // (ConnectGameLayers): the catalogues its rules read (the game manager's) and the
    // analytics user properties its values feed. Unset: no catalogue, no property.
    struct Links {
        std::function<const ShopSkinCatalogue*()> skins;
        std::function<const ItemDecorCatalogue*()> decor;
        std::function<void(const std::string&)> propertyLevel, propertyDayPlayed, propertyRetendDay;
    };
    static Links& Connect();

    // Loads the profile from the store (once at start-up).
    void Init();

    int32_t CurLevel() const { return curLevel_; }
    void SetCurLevel(int32_t v);
    int32_t BestLevel() const { return bestLevel_; }
    void SetBestLevel(int32_t v);
    int32_t Coin() const { return coin_; }
    void SetCoin(int32_t v);
    bool Rate() const { return rate_; }
    void SetRate(bool v);
    bool Music() const { return music_; }
    void SetMusic(bool v);
    bool Sound() const { return sound_; }
    void SetSound(bool v);
    bool Vibrate() const { return vibrate_; }
    void SetVibrate(bool v);
    bool HasAds() const { return hasAds_; }
    void SetHasAds(bool v);
    bool CanShowTryDecor() const { return canShowTryDecor_; }
    void SetCanShowTryDecor(bool v);
    int32_t SkinUsing() const { return skinUsing_; }
    void SetSkinUsing(int32_t v);
    int32_t ToiletUsing() const { return toiletUsing_; }
    void SetToiletUsing(int32_t v);
    int32_t DailyLogin() const { return dailyLogin_; }
    void SetDailyLogin(int32_t v);
    int32_t TotalSpend() const { return totalSpend_; }
    void SetTotalSpend(int32_t v);
    int32_t TotalEarn() const { return totalEarn_; }
    void SetTotalEarn(int32_t v);
    int32_t SkinReward() const { return skinReward_; }
    void SetSkinReward(int32_t v);
    int32_t WinLevel() const { return winLevel_; }
    void SetWinLevel(int32_t v);
    // Decor type 0..5; -1 for a type outside that range.
    int32_t DecorItemUsing(int type) const;
    void SetDecorItemUsing(int type, int32_t v);
    int32_t DecorItem1Using() const { return decorItemUsing_[0]; }
    void SetDecorItem1Using(int32_t v) { SetDecorItemUsing(0, v); }
    int32_t DecorItem2Using() const { return decorItemUsing_[1]; }
    void SetDecorItem2Using(int32_t v) { SetDecorItemUsing(1, v); }
    int32_t DecorItem3Using() const { return decorItemUsing_[2]; }
    void SetDecorItem3Using(int32_t v) { SetDecorItemUsing(2, v); }
    int32_t DecorItem4Using() const { return decorItemUsing_[3]; }
    void SetDecorItem4Using(int32_t v) { SetDecorItemUsing(3, v); }
    int32_t DecorItem5Using() const { return decorItemUsing_[4]; }
    void SetDecorItem5Using(int32_t v) { SetDecorItemUsing(4, v); }
    int32_t DecorItem6Using() const { return decorItemUsing_[5]; }
    void SetDecorItem6Using(int32_t v) { SetDecorItemUsing(5, v); }
    // Straight through the store, no field.
    int32_t RetendDay() const;
    void SetRetendDay(int32_t v);
    int32_t DayPlayed() const;
    void SetDayPlayed(int32_t v);

    const std::vector<int32_t>& SkinOwned() const { return skinOwned_; }
    const std::vector<int32_t>& ToiletOwned() const { return toiletOwned_; }
    // Empty for a type outside 0..5.
    const std::vector<int32_t>& DecorItemOwned(int type) const;

    void UnlockSkin(int id);
    void UnlockToilet(int id);
    void UnlockDecor(int type, int id);
    bool HasSkin(int id) const;
    bool HasToilet(int id) const;
    bool HasDecorItem(int type, int id) const;
    bool HasTurnOffInternet() const;

    // Rules over the catalogues the game manager holds.
    int CheckUnlockRoom() const;
    bool CanBuySkin(int id) const;
    bool CanBuyAllSkin() const;
    bool CanShowTrySkin() const;
    bool CanBuyToilet(int id) const;
    bool CanBuyAllToilet() const;
    bool CanShowTryToilet() const;
    // The price is read from the decor row open in the decor menu, `openType`; the
    // two-argument form is for a caller whose open row is `type` itself.
    bool CanBuyDecorItem(int type, int id, int openType) const;
    bool CanBuyDecorItem(int type, int id) const { return CanBuyDecorItem(type, id, type); }
    int RoomCanBuyNoAds() const;
    bool CanBuyDecorItemNoAds() const;
    std::optional<ItemDecorRewardData> ItemDecorCanBuyNoAds() const;

    // Whether the daily bonus is due; keeps "retent_type" and reports the retention
    // user properties.
    bool CanShowDailyBonus();

    // Run-only state.
    int32_t amountPlay = 0;
    bool isLoading = true;

private:
    UserConfig() = default;
    static void WriteBool(const char* key, bool v);
    static bool ReadBool(const char* key, bool defaultValue);
    static std::vector<int32_t> ReadList(const char* key);
    static void WriteList(const char* key, const std::vector<int32_t>& list);
    static bool Unlock(std::vector<int32_t>& list, const char* key, int id);
    const ShopSkinCatalogue* Skins() const;
    const ItemDecorCatalogue* Decor() const;
    // The first decor type with an unowned coin-priced item the player can afford;
    // -1 when there is none.
    int FirstCoinDecorTypeAffordable() const;
    bool CanBuyInRow(int row, const std::vector<int32_t>& owned, int id) const;
    bool CanBuyAll(int row, const std::vector<int32_t>& owned) const;
    bool AnyUnowned(int row, const std::vector<int32_t>& owned) const;

    int32_t curLevel_ = 0;
    int32_t bestLevel_ = 0;
    int32_t coin_ = 0;
    bool rate_ = false;
    bool music_ = false;
    bool sound_ = false;
    bool vibrate_ = false;
    bool hasAds_ = false;
    bool canShowTryDecor_ = false;
    int32_t skinUsing_ = 0;
    int32_t toiletUsing_ = 0;
    int32_t dailyLogin_ = 0;
    int32_t totalSpend_ = 0;
    int32_t totalEarn_ = 0;
    int32_t skinReward_ = 0;
    int32_t winLevel_ = 0;
    int32_t decorItemUsing_[kDecorTypes] = {0, 0, 0, 0, 0, 0};
    std::vector<int32_t> skinOwned_;
    std::vector<int32_t> toiletOwned_;
    std::vector<int32_t> decorItemOwned_[kDecorTypes];
};

}  // namespace game
