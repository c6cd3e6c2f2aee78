#include "game/core/GameCoreTypes.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/audio/GameAudioTypes.h"
#include "game/core/GameManager.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/AdTypes.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionObjectScript.h"
#include "game/services/MarlowBridge.h"
#include "game/services/MessageManager.h"
#include "game/ui/GameUITypes.h"

namespace game {

namespace {
template <class T>
engine::ResourceLoader<T> JsonLoader(std::shared_ptr<T> (*parse)(const std::string&, std::string&)) {
    return [parse](const engine::ResourceFile& f, std::string& err) -> std::shared_ptr<T> {
        std::string text;
        if (!f.ReadText(text, err)) return nullptr;
        std::string why;
        auto value = parse(text, why);
        if (!value) err = f.file.string() + ": " + why;
        return value;
    };
}

void RegisterComponents() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<eMode>("eMode", {{"Tendril", 0}, {"Bathtime", 1}});
    TypeRegistry::Register<GameManager>("GameManager")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &GameManager::canDestroyOnLoad)
        .Field("canControl", &GameManager::canControl)
        .Field("currentLevel", &GameManager::currentLevel)
        .Field("layerBlockRope", &GameManager::layerBlockRope)
        .Field("layerCharacter", &GameManager::layerCharacter)
        .Field("layerBomb", &GameManager::layerBomb)
        .Field("data", &GameManager::data)
        .Field("dataDecor", &GameManager::dataDecor)
        .Field("ropeMaterials", &GameManager::ropeMaterials)
        .Field("startTime", &GameManager::startTime)
        .Field("eMode", &GameManager::eMode)
        .Method("RecycleLevel", &GameManager::RecycleLevel)
        .Method("HideLevel", &GameManager::HideLevel)
        .Method("EndGame", &GameManager::EndGame)
        .Method("OnWin", &GameManager::OnWin)
        .Method("OnLose", &GameManager::OnLose);
    TypeRegistry::Register<RemoteConfig>("RemoteConfig")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &RemoteConfig::canDestroyOnLoad)
        .Field("levelDatas", &RemoteConfig::levelDatas)
        .Method("LoadLevelData", &RemoteConfig::LoadLevelData);
    RegisterScreenManagerTypes();
    RegisterGameAudioTypes();
    RegisterAdTypes();
    using Bridge = MarlowBridge;
    TypeRegistry::Register<MarlowBridge>("MarlowBridge")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &Bridge::canDestroyOnLoad)
        .Field("lastTimeShowAd", &Bridge::lastTimeShowAd)
        .Field("maxAds", &Bridge::maxAds)
        .Field("analytics", &Bridge::analytics)
        .Field("IsBannerShowing", &Bridge::IsBannerShowing)
        .Field("IsMRECsShowing", &Bridge::IsMRECsShowing)
        .Field("canShowBanner", &Bridge::canShowBanner)
        .Field("url", &Bridge::url)
        .Field("STORE_APP_ID", &Bridge::STORE_APP_ID)
        .Method("ShowBanner", &Bridge::ShowBanner)
        .Method("HideBanner", &Bridge::HideBanner)
        .Method("ShowMRECs", &Bridge::ShowMRECs)
        .Method("HideMRECs", &Bridge::HideMRECs)
        .Method("RateGame", &Bridge::RateGame)
        .Method("ShareGame", &Bridge::ShareGame)
        .Method("SetPropertyAppVersion", &Bridge::SetPropertyAppVersion)
        .Method("LogEvent", static_cast<void (Bridge::*)(const std::string&)>(&Bridge::LogEvent))
        .Method("LogLevelStartWithParameter", &Bridge::LogLevelStartWithParameter)
        .Method("LogLevelCompleteWithParameter", &Bridge::LogLevelCompleteWithParameter)
        .Method("LogLevelFailWithParameter", &Bridge::LogLevelFailWithParameter);
    TypeRegistry::Register<AnalyticsManager>("AnalyticsManager")
        .Base<engine::Component>()
        .Method("LogGameEvent",
                static_cast<void (AnalyticsManager::*)(const std::string&)>(&AnalyticsManager::LogGameEvent));
    TypeRegistry::Register<AttributionObjectScript>("AttributionObjectScript")
        .Base<engine::Component>()
        .Field("devkey", &AttributionObjectScript::devkey)
        .Field("appID", &AttributionObjectScript::appID);
    TypeRegistry::Register<MessageManager>("MessageManager").Base<engine::Component>();
}

void RegisterRecordsAndLoaders() {
    engine::RecordType<LevelData>::Name("LevelData")
        .Field("level", &LevelData::level)
        .Field("prefab", &LevelData::prefab);
    engine::RecordType<LevelConfig>::Name("LevelConfig").Field("levels", &LevelConfig::levels);
    engine::Resources::RegisterLoader<ShopSkinCatalogue>({".json"}, JsonLoader(&ShopSkinCatalogue::FromJson));
    engine::Resources::RegisterLoader<ItemDecorCatalogue>({".json"}, JsonLoader(&ItemDecorCatalogue::FromJson));
    engine::Resources::RegisterLoader<std::vector<RopeMaterial>>({".json"}, JsonLoader(&RopeMaterial::ListFromJson));
    // Until the renderer registers its own sprite loader.
    if (!engine::Resources::HasLoader<engine::Sprite>()) {
        engine::Resources::RegisterLoader<engine::Sprite>(
            {".svg", ".png", ".jpg", ".jpeg"}, [](const engine::ResourceFile& f, std::string& err) {
                return engine::Sprite::Load(f.file.string(), engine::DefaultSpriteSettings(), &err);
            });
    }
}
}  // namespace

void RegisterGameCoreTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterCoreTypes();
    RegisterRecordsAndLoaders();
    RegisterComponents();
}

}  // namespace game
