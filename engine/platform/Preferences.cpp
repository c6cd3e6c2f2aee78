/*
 * Holds the process's one PreferencesStore and the record of whether saving has failed.
 * OpenDefault installs the SQLite store or, when that cannot be opened, reports the failure and
 * falls back to memory. A failure and its handler may arrive in either order; whichever comes
 * second triggers the notice.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/internal/PlatformDefaults.h"

namespace engine {

namespace {
// Built on the first call, so code running during static initialisation can use it too.
std::unique_ptr<PreferencesStore>& Current() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}
struct Unsaved {
    bool failed = false;
    bool told = false;
    std::string why;
    std::function<void(const std::string&)> handler;
};
Unsaved& UnsavedState() {
    static Unsaved u;
    return u;
}
}  // namespace

void Preferences::ReportUnsaved(const std::string& why) {
    Unsaved& u = UnsavedState();
    // The first reason is kept; later failures do not replace it until ResetUnsaved.
    if (!u.failed) u.why = why;
    u.failed = true;
    if (u.handler && !u.told) {
        // Set before the call, so a failure reported from inside the handler does not call it
        // again.
        u.told = true;
        u.handler(u.why);
    }
}

void Preferences::SetUnsavedHandler(std::function<void(const std::string& why)> handler) {
    Unsaved& u = UnsavedState();
    u.handler = std::move(handler);
    if (u.handler && u.failed && !u.told) {
        u.told = true;
        u.handler(u.why);
    }
}

bool Preferences::SavingFailed() { return UnsavedState().failed; }

void Preferences::ResetUnsaved() {
    Unsaved& u = UnsavedState();
    // The handler stays installed, so the next failure is told anew.
    u.failed = u.told = false;
    u.why.clear();
}

PreferencesStore& Preferences::Store() {
    auto& s = Current();
    if (!s) s = std::make_unique<MemoryPreferences>();
    return *s;
}

std::unique_ptr<PreferencesStore> Preferences::Use(std::unique_ptr<PreferencesStore> store) {
    auto& s = Current();
    // Null when nothing was installed or created before.
    std::unique_ptr<PreferencesStore> old = std::move(s);
    s = store ? std::move(store) : std::make_unique<MemoryPreferences>();
    return old;
}

bool Preferences::OpenDefault(const std::filesystem::path& file, SqlitePreferencesSettings settings) {
    std::filesystem::path path = file.empty() ? DataDirs::PreferencesFile() : file;
    std::string error;
    auto db = SqlitePreferences::Open(path, settings, &error);
    if (!db) {
        Debug::LogFault("Preferences: cannot use " + path.string() + " (" + error +
                        "); this run keeps its settings in memory only");
        ReportUnsaved("cannot use " + path.string() + " (" + error + ")");
        Use(nullptr);
        return false;
    }
    Use(PlatformPreferences(std::move(db)));
    return true;
}

}  // namespace engine

namespace {
// The "cannot be saved" state goes too: a handler left by an earlier owner of the
// screen would take the one notice of the run and show it nowhere.
[[maybe_unused]] const bool kPreferencesOwned = engine::ProcessState::Own("preferences", [] {
    // The returned store is dropped at once, which destroys it.
    engine::Preferences::Use(nullptr);
    engine::Preferences::SetUnsavedHandler(nullptr);
    engine::Preferences::ResetUnsaved();
});
}  // namespace
