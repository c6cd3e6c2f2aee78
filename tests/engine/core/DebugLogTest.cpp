// The debug-log switch silences diagnostics, never faults that lose data or content.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"

using namespace engine;

TEST(DebugLog, FaultsPassTheSwitchThatSilencesTheDebugLog) {
    Engine engine;
    std::vector<std::pair<std::string, std::string>> lines;
    // The observer sees what reaches the event log, while the captured stderr shows the console,
    // so the two outputs are checked apart.
    engine.Log().SetObserver([&](const std::string& kind, const std::string& name) { lines.emplace_back(kind, name); });
    struct Case {
        bool enabled;
        bool console;
    };
    // In the last case both switches are off, and the fault must still reach the event log though
    // nothing is printed.
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.enabled) + "/" + std::to_string(c.console));
        lines.clear();
        Debug::SetEnabled(c.enabled);
        Debug::SetConsole(c.console);
        testing::internal::CaptureStderr();
        Debug::LogError("a diagnostic");
        Debug::LogFault("prefs.db cannot be written");
        const std::string err = testing::internal::GetCapturedStderr();
        std::vector<std::pair<std::string, std::string>> expected;
        if (c.enabled) expected.emplace_back("log", "a diagnostic");
        expected.emplace_back("fault", "prefs.db cannot be written");
        EXPECT_EQ(lines, expected);
        // Comparing with the flag checks both ways: the text must be there when the console is on
        // and absent when it is off.
        EXPECT_EQ(err.find("[fault] prefs.db cannot be written") != std::string::npos, c.console);
        EXPECT_EQ(err.find("a diagnostic") != std::string::npos, c.enabled && c.console);
    }
    // The switches are static and outlive this engine, so they are turned back on for later tests
    // in the same process.
    Debug::SetEnabled(true);
    Debug::SetConsole(true);
}
