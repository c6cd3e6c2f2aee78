#include "game/services/ServiceTypes.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/InAppReviewManager.h"
#include "game/services/MarlowBridge.h"
#include "game/services/MaxManager.h"

namespace game {

void RegisterServiceTypes() {
    MaxManager::RegisterType();
    MarlowBridge::RegisterType();
    AnalyticsManager::RegisterType();
    InAppReviewManager::RegisterType();
}

}  // namespace game
