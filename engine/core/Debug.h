#pragma once
// The debug log. Every line goes, as kind "log", to the event log; warnings and errors
// also go to standard error (info lines too with SetConsoleLevel(LogLevel::Info)), so a
// normal run keeps the terminal quiet. SetEnabled(false) silences both, as the start-up
// screen does for the shipped game.
#include <string>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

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
