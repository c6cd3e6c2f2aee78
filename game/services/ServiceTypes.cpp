/*
 * Calls RegisterType on the six service component classes in turn, so a single call makes the
 * whole folder known; a class added to the folder needs its own line here.
 */
#include "game/services/ServiceTypes.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionObjectScript.h"
#include "game/services/InAppReviewManager.h"
#include "game/services/MarlowBridge.h"
#include "game/services/MaxManager.h"
#include "game/services/MessageManager.h"

namespace game {

void RegisterServiceTypes() {
    MaxManager::RegisterType();
    MarlowBridge::RegisterType();
    AnalyticsManager::RegisterType();
    InAppReviewManager::RegisterType();
    AttributionObjectScript::RegisterType();
    MessageManager::RegisterType();
}

}  // namespace game
