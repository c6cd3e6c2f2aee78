// The desktop's database is the file itself: every commit is already lasting.
#include "engine/platform/internal/PlatformDefaults.h"

namespace engine {

std::unique_ptr<PreferencesStore> PlatformPreferences(std::unique_ptr<PreferencesStore> opened) { return opened; }

}  // namespace engine
