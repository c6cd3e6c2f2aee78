#pragma once
// The nine values the game takes from the remote-configuration service. Each lives in
// the preferences store: a getter reads the store every time (with its built-in
// default), a successful fetch writes them all. The level map is parsed once per
// start-up into levelConfig.
#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/remote/LevelConfig.h"

namespace sdk {
class FetchTask;
}

namespace game {

class RemoteConfig : public Singleton<RemoteConfig> {
public:
    // The start-up scene has none; the loading screen's first lookup makes it (Singleton.h).
    static constexpr bool kCreatedOnDemand = true;
    static void RegisterType();
    // The built-in level map; when the scene leaves it empty it is read from
    // kBuiltInMapPath on creation.
    std::string levelDatas;
    std::shared_ptr<LevelConfig> levelConfig;

    static constexpr const char* kBuiltInMapPath = "Settings/LevelDatas";

    void Awake() override;

    std::string LevelDatas() const;
    void SetLevelDatas(const std::string& v);
    float TimeShowAds() const;
    void SetTimeShowAds(float v);
    int LevelShowAds() const;
    void SetLevelShowAds(int v);
    bool AllowShowAOA() const;
    void SetAllowShowAOA(bool v);
    bool AllowShowMRECAds() const;
    void SetAllowShowMRECAds(bool v);
    int AOAShow() const;
    void SetAOAShow(int v);
    int StartSkinReward() const;
    void SetStartSkinReward(int v);
    int ScoreRate() const;
    void SetScoreRate(int v);
    int IDCandy() const;
    void SetIDCandy(int v);

    // Starts a fetch; the returned task ends after FetchComplete has run.
    std::shared_ptr<sdk::FetchTask> FetchDataAsync();
    // Parses LevelDatas into levelConfig. A stored map that is empty, not a map or
    // shorter than the game's levels is passed over (logged) for the built-in one.
    void LoadLevelData();

    // Parses a level-map text; null with the reason.
    static std::shared_ptr<LevelConfig> ParseLevelMap(const std::string& text, std::string& why);

private:
    void FetchComplete(const sdk::FetchTask& task);
    void GetData();
};

}  // namespace game
