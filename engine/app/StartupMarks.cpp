/*
 * Measures how long start-up takes, in milliseconds since Begin. Mark collects named times until
 * FirstFrame fixes the total, and Line joins both into one text.
 */
#include "engine/app/internal/StartupMarks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_begin = Clock::now();
// Holds the name pointers without copying the text, so names must outlive the list, as string
// literals do.
std::vector<std::pair<const char*, double>> g_marks;
std::optional<double> g_firstFrame;  // set once the first frame is on screen

double Since() { return std::chrono::duration<double, std::milli>(Clock::now() - g_begin).count(); }
}  // namespace

void StartupMarks::Begin() {
    g_begin = Clock::now();
    g_marks.clear();
    g_firstFrame.reset();
}

void StartupMarks::Mark(const char* name) {
    if (!g_firstFrame) g_marks.emplace_back(name, Since());
}

// Gives, for example, "first frame 812.0 ms after main (video 95.2, window 130.4)". Before the
// first frame the total is the time up to now.
std::string StartupMarks::Line() {
    char buf[64];
    std::string out;
    for (const auto& [name, ms] : g_marks) {
        std::snprintf(buf, sizeof buf, "%s%s %.1f", out.empty() ? "" : ", ", name, ms);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "first frame %.1f ms after main", g_firstFrame.value_or(Since()));
    return out.empty() ? std::string(buf) : std::string(buf) + " (" + out + ")";
}

void StartupMarks::FirstFrame() {
    if (g_firstFrame) return;
    // Set before Line is called, so the printed total is this moment. Later calls return early.
    g_firstFrame = Since();
    const char* want = std::getenv("SNOUT_STARTUP_MARKS");
    if (!want || !*want || std::strcmp(want, "0") == 0) return;
    std::fprintf(stderr, "snoutline: %s\n", Line().c_str());
    std::fflush(stderr);
}

}  // namespace engine
