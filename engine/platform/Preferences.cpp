#include "engine/platform/Preferences.h"

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/MemoryPreferences.h"

namespace engine {

namespace {
std::unique_ptr<PreferencesStore>& Current() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}
}  // namespace

PreferencesStore& Preferences::Store() {
    auto& s = Current();
    if (!s) s = std::make_unique<MemoryPreferences>();
    return *s;
}

std::unique_ptr<PreferencesStore> Preferences::Use(std::unique_ptr<PreferencesStore> store) {
    auto& s = Current();
    std::unique_ptr<PreferencesStore> old = std::move(s);
    s = store ? std::move(store) : std::make_unique<MemoryPreferences>();
    return old;
}

bool Preferences::OpenDefault(const std::filesystem::path& file, SqlitePreferencesSettings settings) {
    std::filesystem::path path = file.empty() ? DataDirs::PreferencesFile() : file;
    std::string error;
    auto db = SqlitePreferences::Open(path, settings, &error);
    if (!db) {
        Debug::LogError("Preferences: cannot use " + path.string() + " (" + error +
                        "); this run keeps its settings in memory only");
        Use(nullptr);
        return false;
    }
    Use(std::move(db));
    return true;
}

}  // namespace engine

namespace {
[[maybe_unused]] const bool kPreferencesOwned =
    engine::ProcessState::Own("preferences", [] { engine::Preferences::Use(nullptr); });
}  // namespace
