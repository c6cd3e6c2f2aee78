#pragma once
// The debug log. Every line goes, as kind "log", to the event log; warnings and errors
// also go to standard error (info lines too with SetConsoleLevel(LogLevel::Info)), so a
// normal run keeps the terminal quiet. SetEnabled(false) silences both, as the start-up
// screen does for the shipped game.
//
// Faults (a failed write of the profile, damaged content, a corrupt stored list, a
// refused server answer: anything that loses data or content) go through LogFault,
// which that switch does not silence: standard error and event-log kind "fault".
// Report is Write past that switch too, for the engine's own account of how it runs
// (which renderer the window took): still kind "log", levels and console as Write.
#include <string>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogLevel level, const std::string& message);
    static void LogFault(const std::string& message);
    static void Report(LogLevel level, const std::string& message);

    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Lines below this level are dropped.
    static void SetMinLevel(LogLevel level);
    // Keep standard error quiet (tests); the event log still gets the lines.
    static void SetConsole(bool on);
    // Lines below this level stay off standard error (default: warnings and up).
    static void SetConsoleLevel(LogLevel level);
};

}  // namespace engine
