#include "engine/app/internal/StartupMarks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_begin = Clock::now();
std::vector<std::pair<const char*, double>> g_marks;
bool g_printed = false;

double Since() { return std::chrono::duration<double, std::milli>(Clock::now() - g_begin).count(); }
}  // namespace

void StartupMarks::Begin() {
    g_begin = Clock::now();
    g_marks.clear();
    g_printed = false;
}

void StartupMarks::Mark(const char* name) {
    if (!g_printed) g_marks.emplace_back(name, Since());
}

std::string StartupMarks::Line() {
    char buf[64];
    std::string out;
    for (const auto& [name, ms] : g_marks) {
        if (std::strcmp(name, "first frame") == 0) continue;
        std::snprintf(buf, sizeof buf, "%s%s %.1f", out.empty() ? "" : ", ", name, ms);
        out += buf;
    }
    double first = Since();
    for (const auto& [name, ms] : g_marks)
        if (std::strcmp(name, "first frame") == 0) first = ms;
    std::snprintf(buf, sizeof buf, "first frame %.1f ms after main", first);
    return out.empty() ? std::string(buf) : std::string(buf) + " (" + out + ")";
}

void StartupMarks::FirstFrame() {
    if (g_printed) return;
    Mark("first frame");
    g_printed = true;
    const char* want = std::getenv("SNOUT_STARTUP_MARKS");
    if (!want || !*want || std::strcmp(want, "0") == 0) return;
    std::fprintf(stderr, "snoutline: %s\n", Line().c_str());
    std::fflush(stderr);
}

}  // namespace engine
