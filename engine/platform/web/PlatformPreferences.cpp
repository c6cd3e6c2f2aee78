// The page's data folder lives in memory, mounted over the browser's IndexedDB
// storage (web/pre.js loads it before the game starts). After every committed write
// the folder is copied back; copies never overlap, and one asked for while another
// runs follows it, so the last write always reaches the storage.
#include <emscripten.h>

#include "engine/core/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/internal/PlatformDefaults.h"
#include "engine/platform/internal/SyncedPreferences.h"
#include "engine/platform/internal/WebPage.h"

extern "C" EMSCRIPTEN_KEEPALIVE void snout_sync_failed(const char* why) {
    const std::string reason = std::string("the browser's storage refused the progress: ") + (why ? why : "");
    engine::Debug::LogFault("Preferences: " + reason);
    engine::Preferences::ReportUnsaved(reason);
}

namespace engine {

std::unique_ptr<PreferencesStore> PlatformPreferences(std::unique_ptr<PreferencesStore> opened) {
    return std::make_unique<SyncedPreferences>(std::move(opened), [] { snout_sync_data_folder(); });
}

}  // namespace engine
