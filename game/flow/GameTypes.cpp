/*
 * Registers the reflected types of the engine and the game, then installs the callbacks through
 * which the profile, gameplay and the ads cover reach the game manager, the bridge and the menus.
 * The callbacks capture nothing and look up their target on every call, so they can be installed
 * before any of those objects exists and keep working when one is replaced.
 */
#include "game/flow/GameTypes.h"

#include "engine/app/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "game/audio/GameAudioTypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/crosspromo/CrossPromoTypes.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GameplayHooks.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/profile/ProfileTypes.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteTypes.h"
#include "game/services/AdsLoadingCover.h"
#include "game/services/MarlowBridge.h"
#include "game/services/ServiceTypes.h"
#include "game/ui/AdsLoadingMenu.h"
#include "game/ui/GameUITypes.h"
#include "game/ui/UIManager.h"

namespace game {

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    // The game's folders in layer order; each lists its own types.
    RegisterGameCoreTypes();
    RegisterProfileTypes();
    RegisterGameAudioTypes();
    RegisterRemoteTypes();
    RegisterGameplayTypes();
    RegisterServiceTypes();
    RegisterCrossPromoTypes();
    RegisterGameUITypes();
    GameManager::RegisterType();
    // This step only stores callbacks, so no manager, bridge or menu has to exist yet.
    ConnectGameLayers();
}

void ConnectGameLayers() {
    UserConfig::Links& profile = UserConfig::Connect();
    // The catalogue stays owned by the game manager. The profile gets a borrowed pointer, or null
    // while there is no manager or no data.
    profile.skins = []() -> const ShopSkinCatalogue* {
        GameManager* gm = GameManager::Instance();
        return gm ? gm->data.get() : nullptr;
    };
    profile.decor = []() -> const ItemDecorCatalogue* {
        GameManager* gm = GameManager::Instance();
        return gm ? gm->dataDecor.get() : nullptr;
    };
    profile.propertyLevel = [](const std::string& v) {
        // Without a bridge the value is dropped, not queued for later.
        if (MarlowBridge* bridge = MarlowBridge::Get()) bridge->SetPropertyLevel(v);
    };
    profile.propertyDayPlayed = [](const std::string& v) {
        if (MarlowBridge* bridge = MarlowBridge::Get()) bridge->SetPropertyDayPlayed(v);
    };
    profile.propertyRetendDay = [](const std::string& v) {
        if (MarlowBridge* bridge = MarlowBridge::Get()) bridge->SetPropertyRetendDay(v);
    };

    // With no bridge, onCompleted is never run, so nothing that must happen may depend on it
    // alone.
    GameplayLinks::Connect().showRewarded = [](const std::string& placement, std::function<void()> onCompleted) {
        if (MarlowBridge* bridge = MarlowBridge::Get())
            bridge->ShowRewarded(placement, engine::CallbackList(std::move(onCompleted)), engine::CallbackList());
    };

    // Only a menu manager that exists already: the start-up scene has none to create.
    AdsLoadingCover::SetInterface(
        [] {
            // The result tells whether a menu manager was found, which is how the cover learns
            // that its request reached a screen.
            UIManager* ui = engine::GameObject::FindObjectOfType<UIManager>();
            if (ui) ui->ShowAdsLoadingMenu();
            return ui != nullptr;
        },
        [] {
            AdsLoadingMenu* menu = engine::GameObject::FindObjectOfType<AdsLoadingMenu>();
            if (menu) menu->Hide();
            return menu != nullptr;
        });
}

}  // namespace game
