/*
 * Routes messages through process-wide switches to standard error and the current engine's event
 * log. The three level shortcuts call Write, which checks the on/off switch and passes on to
 * Report, which applies the levels; LogFault goes round both. With no current engine, a line can
 * only reach standard error.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
bool g_enabled = true;
bool g_console = true;
LogLevel g_min = LogLevel::Info;
LogLevel g_consoleMin = LogLevel::Warning;
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// The switches as a fresh process has them: a screen that silenced the log (the start-up
// screen does) must not silence the next fixture's.
[[maybe_unused]] const bool kLogSwitchesOwned = ProcessState::Own("log switches", [] {
    g_enabled = true;
    g_console = true;
    g_min = LogLevel::Info;
    g_consoleMin = LogLevel::Warning;
});
}  // namespace

void Debug::Log(const std::string& message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, const std::string& message) {
    if (g_enabled) Report(level, message);
}

void Debug::Report(LogLevel level, const std::string& message) {
    // g_min drops a line for both outputs, g_consoleMin only for standard error. By default an
    // info line (0) passes g_min (0) but not g_consoleMin (1), so only the event log can get it.
    if (level < g_min) return;
    if (g_console && level >= g_consoleMin) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    // CurrentOrNull, because Current ends the process when no engine runs. Wanted is asked first,
    // so the JSON is built only for a log that takes it.
    if (Engine* e = Engine::CurrentOrNull(); e && e->Log().Wanted())
        e->Log().Write("log", message, nlohmann::json{{"level", LevelName(level)}});
}

void Debug::LogFault(const std::string& message) {
    // The console switch still applies to faults: with SetConsole(false) they go to the event log
    // alone.
    if (g_console) std::fprintf(stderr, "[fault] %s\n", message.c_str());
    if (Engine* e = Engine::CurrentOrNull(); e && e->Log().Wanted()) e->Log().Write("fault", message);
}

void Debug::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Debug::Enabled() { return g_enabled; }
void Debug::SetMinLevel(LogLevel level) { g_min = level; }
void Debug::SetConsole(bool on) { g_console = on; }
void Debug::SetConsoleLevel(LogLevel level) { g_consoleMin = level; }

}  // namespace engine
