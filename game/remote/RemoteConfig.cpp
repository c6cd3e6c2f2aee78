/*
 * Keeps remotely tuned values in the preferences store and turns the level map text into
 * levelConfig. A fetch started by FetchDataAsync ends in FetchComplete, which on success has
 * GetData copy the service's answers into the store; the getters read them back from there, so
 * values from an earlier run still serve when a fetch fails. LoadLevelData is a separate step: it
 * parses the stored map, or the built-in one, and a map fetched later has no effect on levelConfig
 * until it runs again.
 */
#include "game/remote/RemoteConfig.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameplayVariables.h"
#include "game/core/LevelCount.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

namespace game {

using engine::Preferences;
using GV = GameplayVariables;

// Text set by the scene wins; the asset is read only when the field is empty. If the asset cannot
// be loaded, levelDatas stays empty and ParseLevelMap later reports an empty map.
void RemoteConfig::Awake() {
    RegisterOrRemove();
    if (levelDatas.empty()) {
        if (auto text = engine::Resources::Load<engine::TextAsset>(kBuiltInMapPath)) levelDatas = text->text;
    }
}

// The levelDatas field is only the default here. The setter writes the store and leaves the field
// alone, so the built-in map stays available as the fallback in LoadLevelData.
std::string RemoteConfig::LevelDatas() const { return Preferences::GetString(GV::LevelDatas, levelDatas); }
void RemoteConfig::SetLevelDatas(const std::string& v) { Preferences::SetString(GV::LevelDatas, v); }
float RemoteConfig::TimeShowAds() const { return Preferences::GetFloat(GV::TimeShowAds, 30.0f); }
void RemoteConfig::SetTimeShowAds(float v) { Preferences::SetFloat(GV::TimeShowAds, v); }
int RemoteConfig::LevelShowAds() const { return Preferences::GetInt(GV::LevelShowAds, 2); }
void RemoteConfig::SetLevelShowAds(int v) { Preferences::SetInt(GV::LevelShowAds, v); }
// Flags are stored as integers and only 1 counts as true: a stored 2 reads as false, as does a
// missing key.
bool RemoteConfig::AllowShowAOA() const { return Preferences::GetInt(GV::AllowShowAOA, 0) == 1; }
void RemoteConfig::SetAllowShowAOA(bool v) { Preferences::SetInt(GV::AllowShowAOA, v ? 1 : 0); }
bool RemoteConfig::AllowShowMRECAds() const { return Preferences::GetInt(GV::AllowShowMRECAds, 0) == 1; }
void RemoteConfig::SetAllowShowMRECAds(bool v) { Preferences::SetInt(GV::AllowShowMRECAds, v ? 1 : 0); }
// The key is StartShowAOA although the accessor is called AOAShow; GetData fills it from
// "start_show_aoa".
int RemoteConfig::AOAShow() const { return Preferences::GetInt(GV::StartShowAOA, 2); }
void RemoteConfig::SetAOAShow(int v) { Preferences::SetInt(GV::StartShowAOA, v); }
int RemoteConfig::StartSkinReward() const { return Preferences::GetInt(GV::StartSkinReward, -1); }
void RemoteConfig::SetStartSkinReward(int v) { Preferences::SetInt(GV::StartSkinReward, v); }
int RemoteConfig::ScoreRate() const { return Preferences::GetInt(GV::ScoreRate, -1); }
void RemoteConfig::SetScoreRate(int v) { Preferences::SetInt(GV::ScoreRate, v); }
int RemoteConfig::IDCandy() const { return Preferences::GetInt(GV::IdCandy, 0); }
void RemoteConfig::SetIDCandy(int v) { Preferences::SetInt(GV::IdCandy, v); }

std::shared_ptr<sdk::FetchTask> RemoteConfig::FetchDataAsync() {
    engine::Debug::Log("Fetching data...");
    auto fetch = sdk::RemoteConfigService::Instance().FetchAsync(0);
    engine::Ref<RemoteConfig> self(this);
    return fetch->ContinueWithOnMainThread([self](const sdk::FetchTask& task) {
        // The scene that held the manager may be gone by the time the answer lands.
        if (RemoteConfig* rc = self.Live()) rc->FetchComplete(task);
    });
}

void RemoteConfig::FetchComplete(const sdk::FetchTask& task) {
    // These branches only log how the task ended. What happens to the values is decided by the
    // service's own last fetch status below.
    if (task.IsCanceled())
        engine::Debug::Log("Fetch canceled.");
    else if (task.IsFaulted())
        engine::Debug::Log("Fetch encountered an error.");
    else if (task.IsCompleted())
        engine::Debug::Log("Fetch completed successfully!");
    auto& service = sdk::RemoteConfigService::Instance();
    const sdk::ConfigInfo& info = service.Info();
    engine::Debug::Log(sdk::ToString(info.lastFetchStatus));
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success:
            service.ActivateAsync();
            GetData();
            break;
        // Failure and Pending write nothing to the store, so the getters go on returning the
        // earlier values or their defaults.
        case sdk::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case sdk::FetchFailureReason::Throttled:
                    engine::Debug::Log("Fetch throttled until " + sdk::FormatTime(info.throttledEndTime));
                    break;
                case sdk::FetchFailureReason::Error:
                    engine::Debug::Log("Fetch failed for unknown reason");
                    break;
                case sdk::FetchFailureReason::Invalid:
                    break;
            }
            break;
        case sdk::LastFetchStatus::Pending:
            engine::Debug::Log("Latest Fetch call still pending.");
            break;
    }
}

// Writes each value through its setter, so the new values are visible to the next getter call.
// levelConfig is not rebuilt here.
void RemoteConfig::GetData() {
    auto& s = sdk::RemoteConfigService::Instance();
    // The cast through uint32_t keeps the low 32 bits and then reads them as signed: 4294967295
    // becomes -1 and 4294967297 becomes 1. The other integer values below are narrowed the same
    // way.
    SetLevelShowAds(static_cast<int>(static_cast<uint32_t>(s.GetValue("level_show_ads").LongValue())));
    // Read as a whole number and then widened to float, so the service cannot deliver a fraction
    // through this key.
    SetTimeShowAds(static_cast<float>(s.GetValue("time_show_ads").LongValue()));
    // The text is stored as it came, without parsing; LoadLevelData judges it when it reads it
    // back.
    SetLevelDatas(s.GetValue("levels").StringValue());
    SetAllowShowAOA(s.GetValue("allow_show_aoa").BooleanValue());
    SetAllowShowMRECAds(s.GetValue("allow_mrecs_ads").BooleanValue());
    SetAOAShow(static_cast<int>(static_cast<uint32_t>(s.GetValue("start_show_aoa").LongValue())));
    SetStartSkinReward(static_cast<int>(static_cast<uint32_t>(s.GetValue("start_skin_reward").LongValue())));
    SetScoreRate(static_cast<int>(static_cast<uint32_t>(s.GetValue("score_rate").LongValue())));
    SetIDCandy(static_cast<int>(static_cast<uint32_t>(s.GetValue("id_candy").LongValue())));
}

// Returns a map only when it has a row for each level up to kMaxLevel. On failure the result is
// null and why holds the reason; on success why is left untouched.
std::shared_ptr<LevelConfig> RemoteConfig::ParseLevelMap(const std::string& text, std::string& why) {
    if (text.empty()) {
        why = "the level map is empty";
        return nullptr;
    }
    auto config = std::make_shared<LevelConfig>();
    std::string error;
    if (!engine::JsonRecords::FromText(text, *config, &error)) {
        why = "the level map is not valid: " + error;
        return nullptr;
    }
    // Row i serves level i + 1, so a map one row short would leave level kMaxLevel without a
    // template. Extra rows are accepted.
    if (config->levels.size() < static_cast<size_t>(kMaxLevel)) {
        why = "the level map has " + std::to_string(config->levels.size()) + " entries, the game needs " +
              std::to_string(kMaxLevel);
        return nullptr;
    }
    return config;
}

void RemoteConfig::LoadLevelData() {
    std::string why;
    // Asking for the key first tells "nothing stored yet", which goes quietly to the built-in map,
    // from "stored but unusable", which is logged.
    const bool stored = Preferences::HasKey(GV::LevelDatas);
    if (stored) {
        if (auto config = ParseLevelMap(Preferences::GetString(GV::LevelDatas), why)) {
            levelConfig = std::move(config);
            return;
        }
        engine::Debug::LogWarning("Stored level map not used (" + why + "); using the built-in map");
    }
    if (auto config = ParseLevelMap(levelDatas, why)) {
        levelConfig = std::move(config);
        return;
    }
    // Reached only when both maps were refused; why now holds the reason for the built-in one,
    // since the second parse replaced the first reason.
    engine::Debug::LogError("Built-in level map not usable: " + why);
    // A shorter built-in map still serves the levels it has.
    auto partial = std::make_shared<LevelConfig>();
    std::string ignored;
    // Parsed directly, because ParseLevelMap would refuse the short map again. If the text is
    // empty or does not parse, levelConfig keeps whatever it held before, which may be null, so
    // readers must check it.
    if (!levelDatas.empty() && engine::JsonRecords::FromText(levelDatas, *partial, &ignored)) levelConfig = partial;
}

void RemoteConfig::RegisterType() {
    using engine::TypeRegistry;
    // The field names are the keys of the map text, as in {"levels":[{"level":1,"prefab":1}]}, so
    // they must change together with the stored and built-in maps.
    engine::RecordType<LevelData>::Name("LevelData")
        .Field("level", &LevelData::level)
        .Field("prefab", &LevelData::prefab);
    engine::RecordType<LevelConfig>::Name("LevelConfig").Field("levels", &LevelConfig::levels);
    TypeRegistry::Register<RemoteConfig>("RemoteConfig")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &RemoteConfig::canDestroyOnLoad)
        .Field("levelDatas", &RemoteConfig::levelDatas)
        .Method("LoadLevelData", &RemoteConfig::LoadLevelData);
}

}  // namespace game
