/*
 * Keeps the player's progress, money, settings and owned ids in memory and writes changes through
 * to Preferences. Instance() only creates the profile; Init() then loads the stored values, and
 * the getters and buying rules rely on that. Owned ids go through Unlock(), which saves the whole
 * list on each addition. The buying rules fetch the catalogues through the callbacks in Connect()
 * and compare them with the owned lists and coin_. Ids are positions in the catalogue rows.
 */
#include "game/profile/UserConfig.h"

#include <algorithm>
#include <memory>

#include "engine/core/Connectivity.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameplayVariables.h"
#include "game/profile/ItemDecorCatalogue.h"
#include "game/profile/LocalDateTime.h"
#include "game/profile/PackedIntArray.h"
#include "game/profile/ShopSkinCatalogue.h"

namespace game {

using engine::Preferences;
using GV = GameplayVariables;

namespace {
// One place holds the profile, so Instance() and ResetInstance() act on the same pointer.
std::unique_ptr<UserConfig>& Slot() {
    static std::unique_ptr<UserConfig> profile;
    return profile;
}
bool Contains(const std::vector<int32_t>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
// Guards every use of type as an index into the decor arrays and the matching key tables.
bool ValidType(int type) { return type >= 0 && type < UserConfig::kDecorTypes; }
}  // namespace

UserConfig& UserConfig::Instance() {
    if (!Slot()) Slot().reset(new UserConfig());
    return *Slot();
}

// References obtained from Instance() dangle after this. The next Instance() makes a fresh profile
// that needs Init() again.
void UserConfig::ResetInstance() { Slot().reset(); }

// ---- store helpers ----

void UserConfig::WriteBool(const char* key, bool v) { Preferences::SetInt(key, v ? 1 : 0); }

// Only a stored 1 is true; any other number reads as false, whatever the default.
bool UserConfig::ReadBool(const char* key, bool defaultValue) {
    return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

// A missing key is normal and gives an empty list silently; an unreadable one is logged and also
// gives an empty list. The stored text is left as it is until the next WriteList for that key.
std::vector<int32_t> UserConfig::ReadList(const char* key) {
    if (!Preferences::HasKey(key)) return {};
    auto decoded = PackedIntArray::Decode(Preferences::GetString(key));
    switch (decoded.error) {
        case PackedIntArray::DecodeError::None:
            return decoded.values;
        case PackedIntArray::DecodeError::NotBase64:
            engine::Debug::LogError(std::string("Corrupt preference file for ") + key + " (not Base64)");
            return {};
        case PackedIntArray::DecodeError::Corrupt:
            engine::Debug::LogError(std::string("Corrupt preference file for ") + key);
            return {};
        case PackedIntArray::DecodeError::WrongType:
            engine::Debug::LogError(std::string(key) + " is not a " + "Int32" + " array");
            return {};
    }
    return {};
}

void UserConfig::WriteList(const char* key, const std::vector<int32_t>& list) {
    Preferences::SetString(key, PackedIntArray::Encode(list));
}

// Adds an id once and saves at once. Returns false, with nothing written, when the id is already
// owned.
bool UserConfig::Unlock(std::vector<int32_t>& list, const char* key, int id) {
    if (Contains(list, id)) return false;
    list.push_back(id);
    WriteList(key, list);
    return true;
}

// ---- Init ----

void UserConfig::Init() {
    // Item 0 of each kind is granted on the first start only. This has to come before the loading
    // below, which reads the stored lists. Init() is meant to run once per profile, since a second
    // run would append those lists again.
    if (Preferences::GetInt(GV::IsFirstPlay, 0) == 0) {
        Preferences::SetInt(GV::IsFirstPlay, 1);
        UnlockSkin(0);
        UnlockToilet(0);
    }
    // Without a stored choice the type holds -1, which is no valid item position.
    for (int t = 0; t < kDecorTypes; ++t) decorItemUsing_[t] = Preferences::GetInt(GV::DecorItemUsing[t], -1);
    isLoading = true;
    bestLevel_ = Preferences::GetInt(GV::BestLevel, 1);
    coin_ = Preferences::GetInt(GV::Coin, 0);
    skinUsing_ = Preferences::GetInt(GV::SkinUsing, 0);
    toiletUsing_ = Preferences::GetInt(GV::ToiletUsing, 0);
    dailyLogin_ = Preferences::GetInt(GV::DailyLogin, 0);
    totalSpend_ = Preferences::GetInt(GV::TotalSpend, 0);
    totalEarn_ = Preferences::GetInt(GV::TotalEarn, 0);
    skinReward_ = Preferences::GetInt(GV::SkinReward, -1);
    winLevel_ = Preferences::GetInt(GV::WinLevel, 0);
    rate_ = ReadBool(GV::Rate, false);
    music_ = ReadBool(GV::Music, true);
    sound_ = ReadBool(GV::Sound, true);
    vibrate_ = ReadBool(GV::Vibrate, true);
    hasAds_ = ReadBool(GV::HasAds, true);
    canShowTryDecor_ = ReadBool(GV::CanShowTryDecor, false);
    // The current level is not stored, so each start continues from the best one.
    curLevel_ = bestLevel_;
    // Appended, not replaced: a first start holds the granted 0 twice, as stored.
    auto append = [](std::vector<int32_t>& list, const char* key) {
        auto loaded = ReadList(key);
        list.insert(list.end(), loaded.begin(), loaded.end());
    };
    append(skinOwned_, GV::SkinOwned);
    append(toiletOwned_, GV::ToiletOwned);
    for (int t = 0; t < kDecorTypes; ++t) append(decorItemOwned_[t], GV::DecorItemOwned[t]);
}

// ---- properties ----

void UserConfig::SetCurLevel(int32_t v) {
    curLevel_ = v;
    // The best level only rises from here: with a best of 7, choosing 5 leaves it and choosing 8
    // raises it.
    if (v > bestLevel_) SetBestLevel(v);
}

// Stores any value, even a lower one; the comparison is in SetCurLevel.
void UserConfig::SetBestLevel(int32_t v) {
    bestLevel_ = v;
    // The callback gets the number below the best level: 8 is sent as "7".
    if (Connect().propertyLevel) Connect().propertyLevel(std::to_string(v - 1));
    Preferences::SetInt(GV::BestLevel, v);
}

// Each generated setter updates the field and its preference together, so that memory and store
// agree. Values are neither clamped nor compared.
#define SNOUT_INT_PROPERTY(Name, field, key) \
    void UserConfig::Set##Name(int32_t v) {  \
        field = v;                           \
        Preferences::SetInt(key, v);         \
    }
#define SNOUT_BOOL_PROPERTY(Name, field, key) \
    void UserConfig::Set##Name(bool v) {      \
        field = v;                            \
        WriteBool(key, v);                    \
    }
// The setters are independent: changing Coin does not touch TotalSpend or TotalEarn, so callers
// update those themselves.
SNOUT_INT_PROPERTY(Coin, coin_, GV::Coin)
SNOUT_INT_PROPERTY(SkinUsing, skinUsing_, GV::SkinUsing)
SNOUT_INT_PROPERTY(ToiletUsing, toiletUsing_, GV::ToiletUsing)
SNOUT_INT_PROPERTY(DailyLogin, dailyLogin_, GV::DailyLogin)
SNOUT_INT_PROPERTY(TotalSpend, totalSpend_, GV::TotalSpend)
SNOUT_INT_PROPERTY(TotalEarn, totalEarn_, GV::TotalEarn)
SNOUT_INT_PROPERTY(SkinReward, skinReward_, GV::SkinReward)
SNOUT_INT_PROPERTY(WinLevel, winLevel_, GV::WinLevel)
SNOUT_BOOL_PROPERTY(Rate, rate_, GV::Rate)
SNOUT_BOOL_PROPERTY(Music, music_, GV::Music)
SNOUT_BOOL_PROPERTY(Sound, sound_, GV::Sound)
SNOUT_BOOL_PROPERTY(Vibrate, vibrate_, GV::Vibrate)
SNOUT_BOOL_PROPERTY(HasAds, hasAds_, GV::HasAds)
SNOUT_BOOL_PROPERTY(CanShowTryDecor, canShowTryDecor_, GV::CanShowTryDecor)
#undef SNOUT_INT_PROPERTY
#undef SNOUT_BOOL_PROPERTY

int32_t UserConfig::DecorItemUsing(int type) const { return ValidType(type) ? decorItemUsing_[type] : -1; }

// An invalid type is ignored, matching the getter, which answers -1 for it.
void UserConfig::SetDecorItemUsing(int type, int32_t v) {
    if (!ValidType(type)) return;
    decorItemUsing_[type] = v;
    Preferences::SetInt(GV::DecorItemUsing[type], v);
}

// This and DayPlayed have no field; they go to Preferences on every call and so work without
// Init().
int32_t UserConfig::RetendDay() const { return Preferences::GetInt(GV::RetendDay, 0); }
void UserConfig::SetRetendDay(int32_t v) { Preferences::SetInt(GV::RetendDay, v); }
int32_t UserConfig::DayPlayed() const { return Preferences::GetInt(GV::DayPlayed, 0); }
void UserConfig::SetDayPlayed(int32_t v) { Preferences::SetInt(GV::DayPlayed, v); }

// Returns a reference, so an invalid type needs a lasting empty list to refer to.
const std::vector<int32_t>& UserConfig::DecorItemOwned(int type) const {
    static const std::vector<int32_t> kNone;
    return ValidType(type) ? decorItemOwned_[type] : kNone;
}

// ---- ownership ----

void UserConfig::UnlockSkin(int id) { Unlock(skinOwned_, GV::SkinOwned, id); }
void UserConfig::UnlockToilet(int id) { Unlock(toiletOwned_, GV::ToiletOwned, id); }
void UserConfig::UnlockDecor(int type, int id) {
    if (!ValidType(type)) return;
    Unlock(decorItemOwned_[type], GV::DecorItemOwned[type], id);
}
bool UserConfig::HasSkin(int id) const { return Contains(skinOwned_, id); }
bool UserConfig::HasToilet(int id) const { return Contains(toiletOwned_, id); }
bool UserConfig::HasDecorItem(int type, int id) const { return ValidType(type) && Contains(decorItemOwned_[type], id); }
bool UserConfig::HasTurnOffInternet() const { return !engine::Connectivity::IsReachable(); }

// ---- catalogue rules ----

UserConfig::Links& UserConfig::Connect() {
    // The callbacks belong to the process and not to a profile, so they outlive ResetInstance().
    static Links links;
    return links;
}

// Null when no callback is connected or when the callback itself returns null; the rules below
// treat both as nothing to buy.
const ShopSkinCatalogue* UserConfig::Skins() const { return Connect().skins ? Connect().skins() : nullptr; }

const ItemDecorCatalogue* UserConfig::Decor() const { return Connect().decor ? Connect().decor() : nullptr; }

// Any nonzero stored value gives 2.
int UserConfig::CheckUnlockRoom() const { return Preferences::GetInt(GV::IsUnlockRoom, 0) != 0 ? 2 : 0; }

// Ids outside the catalogue answer false rather than reading past it.
bool UserConfig::CanBuyInRow(int rowIndex, const std::vector<int32_t>& owned, int id) const {
    if (Contains(owned, id)) return false;
    const ShopSkinCatalogue* cat = Skins();
    if (!cat) return false;
    const auto& row = cat->Row(rowIndex);
    // A missing row comes back empty, so every id fails here before the price is read.
    if (id < 0 || id >= static_cast<int>(row.size())) return false;
    // An advert item, priced 0 or less, passes even with no coins.
    return coin_ >= row[static_cast<size_t>(id)].price;
}

bool UserConfig::CanBuySkin(int id) const { return CanBuyInRow(ShopSkinCatalogue::kDogRow, skinOwned_, id); }
bool UserConfig::CanBuyToilet(int id) const { return CanBuyInRow(ShopSkinCatalogue::kToiletRow, toiletOwned_, id); }

// True as soon as one unowned item is affordable; the prices are not added up. With 50 coins and
// unowned items at 80 and 40 the answer is true.
bool UserConfig::CanBuyAll(int rowIndex, const std::vector<int32_t>& owned) const {
    const ShopSkinCatalogue* cat = Skins();
    if (!cat) return false;
    const auto& row = cat->Row(rowIndex);
    for (size_t i = 0; i < row.size(); ++i)
        if (!Contains(owned, static_cast<int>(i)) && coin_ >= row[i].price) return true;
    return false;
}

// Looks at ownership alone; coins and prices play no part.
bool UserConfig::AnyUnowned(int rowIndex, const std::vector<int32_t>& owned) const {
    const ShopSkinCatalogue* cat = Skins();
    if (!cat) return false;
    const auto& row = cat->Row(rowIndex);
    for (size_t i = 0; i < row.size(); ++i)
        if (!Contains(owned, static_cast<int>(i))) return true;
    return false;
}

bool UserConfig::CanBuyAllSkin() const { return CanBuyAll(ShopSkinCatalogue::kDogRow, skinOwned_); }
bool UserConfig::CanShowTrySkin() const { return AnyUnowned(ShopSkinCatalogue::kDogRow, skinOwned_); }
bool UserConfig::CanBuyAllToilet() const { return CanBuyAll(ShopSkinCatalogue::kToiletRow, toiletOwned_); }
bool UserConfig::CanShowTryToilet() const { return AnyUnowned(ShopSkinCatalogue::kToiletRow, toiletOwned_); }

// Ownership is looked up under type, while the price comes from the catalogue row openType.
bool UserConfig::CanBuyDecorItem(int type, int id, int openType) const {
    if (HasDecorItem(type, id)) return false;
    const ItemDecorCatalogue* cat = Decor();
    if (!cat) return false;
    const int open = openType;
    if (open < 0 || open >= static_cast<int>(cat->dataRoomObjs.size())) return false;
    const auto& items = cat->dataRoomObjs[static_cast<size_t>(open)].infoItemObjs;
    if (id < 0 || id >= static_cast<int>(items.size())) return false;
    return coin_ >= items[static_cast<size_t>(id)].price;
}

// Gives the first type in catalogue order, not the cheapest: with 100 coins, a type 0 item at 150
// and a type 1 item at 80, the result is 1. Returns -1 when nothing qualifies.
int UserConfig::FirstCoinDecorTypeAffordable() const {
    const ItemDecorCatalogue* cat = Decor();
    if (!cat) return -1;
    for (size_t t = 0; t < cat->dataRoomObjs.size(); ++t) {
        const auto& items = cat->dataRoomObjs[t].infoItemObjs;
        for (size_t i = 0; i < items.size(); ++i) {
            int price = items[i].price;
            // Prices below 1 mark advert items, which must not count as coin purchases.
            if (price >= 1 && !HasDecorItem(static_cast<int>(t), static_cast<int>(i)) && coin_ >= price)
                return static_cast<int>(t);
        }
    }
    return -1;
}

int UserConfig::RoomCanBuyNoAds() const {
    const int type = FirstCoinDecorTypeAffordable();
    // Type 1 is also the fallback, so the result does not tell whether anything is affordable;
    // CanBuyDecorItemNoAds() does.
    return type >= 0 ? type : 1;
}

bool UserConfig::CanBuyDecorItemNoAds() const { return FirstCoinDecorTypeAffordable() >= 0; }

// Picks at random among all unowned decor items, whatever their price. Gathering them first gives
// every item one entry, so a type with more unowned items is more likely to come up.
std::optional<ItemDecorRewardData> UserConfig::ItemDecorCanBuyNoAds() const {
    const ItemDecorCatalogue* cat = Decor();
    if (!cat) return std::nullopt;
    std::vector<ItemDecorRewardData> unowned;
    for (size_t t = 0; t < cat->dataRoomObjs.size(); ++t) {
        const auto& items = cat->dataRoomObjs[t].infoItemObjs;
        for (size_t i = 0; i < items.size(); ++i)
            if (!HasDecorItem(static_cast<int>(t), static_cast<int>(i)))
                unowned.emplace_back(static_cast<int32_t>(i), static_cast<int32_t>(t));
    }
    // Must precede the draw, which needs at least one entry.
    if (unowned.empty()) return std::nullopt;
    // The upper end has to be exclusive: three entries allow 0, 1 and 2.
    int pick = engine::Engine::Current().Rng().Range(0, static_cast<int>(unowned.size()));
    return unowned[static_cast<size_t>(pick)];
}

// ---- daily bonus ----

bool UserConfig::CanShowDailyBonus() {
    const Links& links = Connect();
    // With no login counted yet the bonus is due whatever date is stored, and the retention count
    // starts again from 0.
    if (dailyLogin_ == 0) {
        if (links.propertyDayPlayed) links.propertyDayPlayed("1");
        if (links.propertyRetendDay) links.propertyRetendDay("0");
        Preferences::SetInt(GV::RetentType, 0);
        return true;
    }
    LocalDateTime now = LocalDateTime::Now();
    // With no stored date the current time stands in; today's midnight minus now is less than a
    // day, so the answer is false.
    std::string text = Preferences::HasKey(GV::LastTimeOpen) ? Preferences::GetString(GV::LastTimeOpen) : now.ToText();
    engine::Debug::Log(text);
    int64_t days = 0;
    // Only today is cut to midnight; the stored time of day counts. A stored 12/17/2025 00:00:00
    // gives 1 at any time on 12/18.
    if (auto last = LocalDateTime::Parse(text)) {
        // Whole days, cut toward zero: a stored date ahead of today gives 0 or less.
        days = (now.Midnight().CivilSeconds() - last->CivilSeconds()) / 86400;
        // Leaves before anything is written, so asking again on the same day changes nothing.
        if (days < 1) return false;
    } else {
        // A date nobody can read again would keep the bonus away for ever; count it
        // as one day and write a readable one at the next claim.
        engine::Debug::LogWarning("Cannot read \"lastTimeOpen\" \"" + text + "\"; the daily bonus counts as due");
        days = 1;
    }
    // Adds the days passed to the stored count: 3 and a gap of 2 make 5. The last-open date is not
    // written here, so another call before it changes adds the days again.
    int32_t retent = Preferences::GetInt(GV::RetentType, 0) + static_cast<int32_t>(days);
    Preferences::SetInt(GV::RetentType, retent);
    if (links.propertyRetendDay) links.propertyRetendDay(std::to_string(retent));
    // Sends the coming login's number; dailyLogin_ itself stays unchanged here.
    if (links.propertyDayPlayed) links.propertyDayPlayed(std::to_string(dailyLogin_ + 1));
    return true;
}

}  // namespace game

namespace {
// Gives ProcessState a callback that drops the profile, so the next use starts from the stored
// preferences.
[[maybe_unused]] const bool kProfileOwned =
    engine::ProcessState::Own("player profile", [] { game::UserConfig::ResetInstance(); });
}  // namespace
