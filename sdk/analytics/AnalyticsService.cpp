/*
 * Checks the names of events and user properties, keeps accepted ones in memory and writes each to
 * the engine's event log and to a JSON lines file. The LogEvent overloads all end in the one
 * taking a vector, which shares Write with SetUserProperty. The file is opened by the first write
 * and stays open until Configure or destruction closes it. The dependency check is separate: it
 * only hands back the status from the settings. Logging does not wait for InitializeDefaultApp,
 * which just sets a flag.
 */
#include "sdk/analytics/AnalyticsService.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirs.h"

namespace sdk {

namespace {
// A static inside a function is built on first use, so the slot does not depend on the order in
// which files are initialised. Holding a pointer lets ResetInstance destroy the service and
// Instance build a fresh one.
std::unique_ptr<AnalyticsService>& AnalyticsSlot() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new status has no text.
    return "Unknown";
}

// The type is written next to the value so a reader need not infer it from the number's form.
// Integer("level", 3) becomes {"name":"level","type":"int","value":3}.
nlohmann::json AnalyticsParameter::ToJson() const {
    nlohmann::json j;
    j["name"] = name;
    if (IsText()) {
        j["type"] = "text";
        j["value"] = std::get<std::string>(value);
    } else if (IsInteger()) {
        j["type"] = "int";
        j["value"] = std::get<int64_t>(value);
    } else {
        j["type"] = "real";
        j["value"] = std::get<double>(value);
    }
    return j;
}

AnalyticsService& AnalyticsService::Instance() {
    // The constructor is private, so std::make_unique could not call it. References from Instance
    // end with ResetInstance and must not be kept across it.
    if (!AnalyticsSlot()) AnalyticsSlot().reset(new AnalyticsService());
    return *AnalyticsSlot();
}

void AnalyticsService::ResetInstance() { AnalyticsSlot().reset(); }

AnalyticsService::~AnalyticsService() {
    // Destroying a std::thread that is still joinable ends the process, so this waits for the
    // check's callback to return.
    if (checker_.joinable()) checker_.join();
    if (store_) std::fclose(store_);
}

void AnalyticsService::Configure(AnalyticsSettings settings) {
    settings_ = std::move(settings);
    // Closing the old file makes the next Write open the path in the new settings, and clearing
    // storeFailed_ gives that path its own try. Records and the initialized flag are kept.
    if (store_) std::fclose(store_);
    store_ = nullptr;
    storeFailed_ = false;
}

std::filesystem::path AnalyticsService::StoreFile() const {
    if (!settings_.storeFile.empty()) return settings_.storeFile;
    return engine::DataDirs::SubDir("analytics") / "events.jsonl";
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Copied here so the worker never reads settings_, which Configure may replace meanwhile.
    DependencyStatus status = settings_.dependencyStatus;
#ifdef __EMSCRIPTEN__
    // The page runs without threads: the answer comes at once.
    const bool onWorker = false;
#else
    const bool onWorker = settings_.answerOnWorkerThread;
#endif
    if (!onWorker) {
        if (done) done(status);
        return;
    }
    // Assigning to a joinable std::thread would end the process, so a second check first waits for
    // the earlier one's callback to finish.
    if (checker_.joinable()) checker_.join();
    checker_ = std::thread([status, done = std::move(done)] {
        if (done) done(status);
    });
    // On the virtual clock (headless runs, tests) frames take no time, so when the answer
    // lands would depend on the machine's load; waiting for the thread here keeps a run
    // reproducible while the answer still comes from another thread.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (e && e->Settings().virtualClock) checker_.join();
}

void AnalyticsService::InitializeDefaultApp() { initialized_ = true; }

// The ranges are plain ASCII, so the locale plays no part and accented letters are refused.
// "app_open" passes; "2nd_try" fails on its first character, and a name of 41 characters is too
// long.
bool AnalyticsService::ValidName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

void AnalyticsService::Write(const Record& record) {
    nlohmann::json data = nlohmann::json::object();
    if (record.kind == "property") {
        data["value"] = record.value;
    } else {
        nlohmann::json params = nlohmann::json::array();
        for (const auto& p : record.parameters) params.push_back(p.ToJson());
        data["parameters"] = std::move(params);
    }
    // The engine is optional. Without one the event log is skipped and the file line below carries
    // no "t", but the line is still written.
    if (engine::Engine* engine = engine::Engine::CurrentOrNull()) engine->Log().Write(record.kind, record.name, data);

    // After one failed open, no further try is made until Configure, so a bad path is reported
    // once and not for every event.
    if (!store_ && !storeFailed_) {
        std::filesystem::path file = StoreFile();
        std::error_code ec;
        // The error code form does not throw. The code is not looked at because a folder that
        // could not be made shows up as a failed open just below.
        std::filesystem::create_directories(file.parent_path(), ec);
        // Append mode keeps lines from earlier runs and puts every write at the current end, which
        // matters because AttributionService adds to the same file through its own handle.
        store_ = std::fopen(file.c_str(), "a");
        if (!store_) {
            storeFailed_ = true;
            engine::Debug::LogFault("Analytics: cannot write " + file.string() + ": " + std::strerror(errno));
        }
    }
    if (!store_) return;
    nlohmann::json line = {{"kind", record.kind}, {"name", record.name}};
    if (engine::Engine::CurrentOrNull()) line["t"] = engine::Time::Seconds();
    line.update(data);
    std::string text = line.dump() + "\n";
    // One line per write and flushed, so a reader (or a crash) sees whole lines.
    std::fwrite(text.data(), 1, text.size(), store_);
    std::fflush(store_);
}

void AnalyticsService::LogEvent(const std::string& name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue) {
    LogEvent(name, std::vector<AnalyticsParameter>{AnalyticsParameter::Text(paramName, paramValue)});
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // A refused name leaves nothing behind: no record, no log entry and no line in the file.
    if (!ValidName(name)) {
        engine::Debug::LogWarning("Analytics: event name \"" + name + "\" is not valid; not sent");
        return;
    }
    Record r{"analytics", name, parameters, {}};
    // Recorded before writing, so Records() holds the event even when the file cannot be opened.
    records_.push_back(r);
    Write(r);
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!ValidName(name)) {
        engine::Debug::LogWarning("Analytics: user property name \"" + name + "\" is not valid; not set");
        return;
    }
    Record r{"property", name, {}, value};
    records_.push_back(r);
    Write(r);
}

}  // namespace sdk

namespace {
// Initialising this constant registers the reset with ProcessState; the value itself is not read.
[[maybe_unused]] const bool kAnalyticsOwned =
    engine::ProcessState::Own("analytics stand-in", [] { sdk::AnalyticsService::ResetInstance(); });
}  // namespace
