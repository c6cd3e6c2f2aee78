// levelcheck: proves every level template can be won.
//
//   levelcheck [--assets DIR] [--levels N] [--only N] [--time-limit S] [--jobs J]
//              [--solve | --solve-all] [--solve-time S] [--solver PATH]
//   levelcheck --run N SCRIPT [--assets DIR] [--no-checks]     one run, result as JSON
//                                                               (SCRIPT "-": checks only)
//   levelcheck --past-last [--assets DIR]                      the notice past the last level
//
// Checking the whole game (neither --levels nor --only), the built-in level map must name
// the game's 50 levels, each a template of its own that exists. For every template "Levels/Level1" .. "Levels/LevelN"
// (N: the highest the map names) it checks the template (every reference and callback target, tags and layers of each
// kind of object, the hint, the background, room for the dog to turn round), that no other template has the same
// layout, that the solution's pointer stays clear of the in-game buttons and the banner, plays "LevelK.solution.jsonl"
// and requires "EndGame" true within the time limit, and plays every "LevelK.lose-CAUSE.jsonl" and requires a loss by
// that cause (spike, saw, laser, poison, enemy, anvil, character). Then, for the whole game, it plays the game for a
// player past the last level. Each run is a child process of its own, J at a time. Problems are printed as "FILE:
// OBJECT PATH: what"; the exit status is 0 when every level passes, 1 otherwise, 2 for a bad command line.
//
// --solve runs the solver (tools/solver) on every level without a recorded solution,
// --solve-all on every level, each within --solve-time seconds (default 60): a level
// it wins is reported "solvable (found in S s)", one it cannot "not proven" (a
// failure); a found solution much shorter or simpler than the recording is reported as
// a shortcut.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LevelRun.h"
#include "game/flow/GameManager.h"
#include "game/ui/NoticePanel.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string assets;
    int levels = 0;  // 0: as many as the level map names
    int only = 0;
    double timeLimit = 60;
    int jobs = 4;
    int solve = 0;  // 1: levels without a solution, 2: every level
    double solveTime = 60;
    std::string solver;
};

std::string Self() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("levelcheck") : p.string();
}

// One child run: a script on a template, or the past-the-last-level game.
struct Job {
    int level = 0;  // template number; 0 for the past-last run
    fs::path script;
    std::string cause;  // "" = a win expected
    bool checks = false;
    pid_t pid = -1;
    std::string out;  // the child's standard output goes to this file
    levelcheck::RunResult result;
    std::string why;  // the run itself failed
};

Job MakeJob(int level, fs::path script, std::string cause, bool checks) {
    Job job;
    job.level = level;
    job.script = std::move(script);
    job.cause = std::move(cause);
    job.checks = checks;
    return job;
}

void Start(const Options& o, Job& job) {
    std::vector<std::string> args = {Self()};
    if (job.level == 0)
        args.push_back("--past-last");
    else
        args.insert(args.end(), {"--run", std::to_string(job.level), job.script.empty() ? "-" : job.script.string()});
    if (!o.assets.empty()) args.insert(args.end(), {"--assets", o.assets});
    if (job.level && !job.checks) args.push_back("--no-checks");
    char name[] = "/tmp/levelcheck-out-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        job.why = "cannot create a temporary file";
        return;
    }
    job.out = name;
    job.pid = fork();
    if (job.pid < 0) {
        close(fd);
        job.why = "cannot start a child process";
        return;
    }
    if (job.pid == 0) {
        dup2(fd, 1);
        close(fd);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fd);
}

// A crash or a run without a result is a failed run, not a dead checker.
void Finish(Job& job, int status) {
    std::ifstream in(job.out);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    fs::remove(job.out);
    if (WIFSIGNALED(status)) {
        job.why = "the run crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
        return;
    }
    // The result is the last line the child printed.
    const std::string all = text.str();
    auto end = all.find_last_not_of('\n');
    auto start = all.rfind('\n', end == std::string::npos ? 0 : end);
    std::string last = all.substr(start == std::string::npos ? 0 : start + 1);
    if (!levelcheck::Decode(last, job.result)) job.why = "the run printed no result";
}

// Runs every job, at most `jobs` at a time.
void RunAll(const Options& o, std::vector<Job>& jobs) {
    std::map<pid_t, Job*> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, o.jobs)) {
            Job& job = jobs[next++];
            Start(o, job);
            if (job.pid > 0) running[job.pid] = &job;
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        Finish(*it->second, status);
        running.erase(it);
    }
}

// Runs the solver on one level; its report lines go to our output.
bool Solve(const Options& o, int level, const fs::path& recorded, std::string& report) {
    std::string solver = o.solver;
    if (solver.empty()) solver = (fs::path(Self()).parent_path().parent_path() / "solver" / "solver").string();
    const fs::path out = fs::temp_directory_path() / ("levelcheck-solve-" + std::to_string(::getpid()) + ".jsonl");
    std::vector<std::string> args = {solver,      std::to_string(level),       "--assets", o.assets,
                                     "--time",    std::to_string(o.solveTime), "--quiet",  "--out",
                                     out.string()};
    if (fs::exists(recorded)) args.insert(args.end(), {"--compare", recorded.string()});
    int pipefd[2];
    if (pipe(pipefd) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(pipefd[1], 1);
        close(pipefd[0]);
        close(pipefd[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::printf("cannot run %s\n", argv[0]);
        _exit(127);
    }
    close(pipefd[1]);
    char buf[4096];
    for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove(out);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int ChildMain(const std::vector<std::string>& args) {
    levelcheck::RunOptions o;
    if (args.size() < 3) return 2;
    o.templateNumber = std::stoi(args[1]);
    o.script = args[2] == "-" ? std::string() : args[2];  // "-": checks only
    for (size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size())
            o.assets = args[++i];
        else if (args[i] == "--no-checks")
            o.checks = false;
    }
    levelcheck::RunResult r = levelcheck::RunLevel(o);
    std::printf("\n%s\n", levelcheck::Encode(r).c_str());
    std::fflush(stdout);
    // Leave without tearing the game down: the result is out, and the run is over.
    _exit(0);
}

int PastLastMain(const std::vector<std::string>& args) {
    std::string assets;
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i] == "--assets" && i + 1 < args.size()) assets = args[++i];
    levelcheck::RunResult r = levelcheck::RunPastLastLevel(assets);
    std::printf("\n%s\n", levelcheck::Encode(r).c_str());
    std::fflush(stdout);
    _exit(0);
}

std::string Rel(const fs::path& p, const fs::path& root) {
    std::error_code ec;
    auto rel = fs::relative(p, root, ec);
    return ec ? p.string() : rel.string();
}

bool ReadJson(const fs::path& file, nlohmann::json& out) {
    std::ifstream in(file);
    if (!in) return false;
    out = nlohmann::json::parse(in, nullptr, false);
    return !out.is_discarded();
}

// The layout of a template: every object under its root but the hint, as what it is
// (the piece it nests, or its components and collider sizes), where and how it turns.
std::string Layout(const nlohmann::json& root) {
    std::vector<std::string> parts;
    for (const auto& child : root.value("children", nlohmann::json::array())) {
        if (!child.is_object() || child.value("name", "") == "Hint") continue;
        std::ostringstream s;
        s << child.value("prefab", "-");
        for (const auto& c : child.value("components", nlohmann::json::array())) {
            if (!c.is_object()) continue;
            s << " " << c.value("type", "");
            const auto fields = c.value("fields", nlohmann::json::object());
            if (fields.contains("size")) s << fields["size"].dump();
        }
        const auto t = child.value("transform", nlohmann::json::object());
        const auto pos = t.value("position", nlohmann::json::array());
        for (const auto& v : pos)
            if (v.is_number()) s << " " << std::lround(v.get<double>() * 20);
        if (t.contains("rotation")) s << " r" << t["rotation"].dump();
        parts.push_back(s.str());
    }
    std::sort(parts.begin(), parts.end());
    std::string all;
    for (auto& p : parts) all += p + "\n";
    return all;
}

// Where the player's finger must not go in play: the in-game buttons (home, replay,
// hint, skip; assets/UI/IngameMenu.json) and the banner's slot at the bottom centre
// (320 x 50), in world units of the 540 x 960 screen the solutions are written for.
struct Zone {
    std::string name;
    float x0, y0, x1, y1;
};

constexpr float kScreenW = 540, kScreenH = 960, kPixelsPerUnit = 96;

std::vector<Zone> ButtonZones(const fs::path& root) {
    std::vector<Zone> zones;
    auto world = [](const std::string& name, float left, float bottom, float w, float h) {
        return Zone{name, (left - kScreenW / 2) / kPixelsPerUnit, (bottom - kScreenH / 2) / kPixelsPerUnit,
                    (left + w - kScreenW / 2) / kPixelsPerUnit, (bottom + h - kScreenH / 2) / kPixelsPerUnit};
    };
    zones.push_back(world("the banner's slot", (kScreenW - 320) / 2, 0, 320, 50));
    nlohmann::json menu;
    if (!ReadJson(root / "UI" / "IngameMenu.json", menu)) return zones;
    std::vector<const nlohmann::json*> stack = {&menu};
    while (!stack.empty()) {
        const nlohmann::json& node = *stack.back();
        stack.pop_back();
        if (node.contains("children") && node["children"].is_array())
            for (const auto& c : node["children"]) stack.push_back(&c);
        const std::string name = node.value("name", "");
        if (name != "HomeBtn" && name != "ReplayBtn" && name != "HintBtn" && name != "SkipBtn") continue;
        const auto t = node.value("transform", nlohmann::json::object());
        const auto anchor = t.value("anchorMin", nlohmann::json::array({0.5, 0.5}));
        const auto pos = t.value("anchoredPosition", nlohmann::json::array({0, 0}));
        const auto size = t.value("sizeDelta", nlohmann::json::array({0, 0}));
        if (anchor.size() != 2 || pos.size() != 2 || size.size() != 2) continue;
        const float cx = anchor[0].get<float>() * kScreenW + pos[0].get<float>();
        const float cy = anchor[1].get<float>() * kScreenH + pos[1].get<float>();
        const float w = size[0].get<float>(), h = size[1].get<float>();
        zones.push_back(world("the " + name, cx - w / 2, cy - h / 2, w, h));
    }
    return zones;
}

// The first pointer position of a script inside a zone (with a margin for a finger).
std::string PointerInZone(const fs::path& script, const std::vector<Zone>& zones) {
    std::ifstream in(script);
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        auto step = nlohmann::json::parse(text, nullptr, false);
        if (!step.is_object()) continue;
        const char* kind = step.contains("press") ? "press" : step.contains("move") ? "move" : nullptr;
        if (!kind || !step[kind].is_array() || step[kind].size() != 2) continue;
        float x = step[kind][0].get<float>(), y = step[kind][1].get<float>();
        if (step.value("space", "world") == "screen") {
            x = (x - kScreenW / 2) / kPixelsPerUnit;
            y = (kScreenH / 2 - y) / kPixelsPerUnit;
        }
        const float m = 0.1f;
        for (const Zone& z : zones)
            if (x > z.x0 - m && x < z.x1 + m && y > z.y0 - m && y < z.y1 + m) {
                char where[64];
                std::snprintf(where, sizeof where, "(%.2f, %.2f)", x, y);
                return "line " + std::to_string(line) + ": the pointer at " + where + " is on " + z.name;
            }
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--run") return ChildMain(args);
    if (!args.empty() && args[0] == "--past-last") return PastLastMain(args);
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        auto next = [&](const char* what) -> std::string {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "levelcheck: %s needs a value\n", what);
                std::exit(2);
            }
            return args[++i];
        };
        try {
            if (args[i] == "--assets")
                o.assets = next("--assets");
            else if (args[i] == "--levels")
                o.levels = std::stoi(next("--levels"));
            else if (args[i] == "--only")
                o.only = std::stoi(next("--only"));
            else if (args[i] == "--time-limit")
                o.timeLimit = std::stod(next("--time-limit"));
            else if (args[i] == "--jobs")
                o.jobs = std::stoi(next("--jobs"));
            else if (args[i] == "--solve")
                o.solve = std::max(o.solve, 1);
            else if (args[i] == "--solve-all")
                o.solve = 2;
            else if (args[i] == "--solve-time")
                o.solveTime = std::stod(next("--solve-time"));
            else if (args[i] == "--solver")
                o.solver = next("--solver");
            else {
                std::fprintf(stderr, "levelcheck: unknown argument \"%s\"\n", args[i].c_str());
                return 2;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "levelcheck: %s needs a number\n", args[i].c_str());
            return 2;
        }
    }
    fs::path root = o.assets.empty() ? fs::path(SNOUT_SOURCE_DIR) / "assets" : fs::path(o.assets);
    if (o.assets.empty()) o.assets = root.string();
    const fs::path dir = root / "Levels";
    int failures = 0, runs = 0;
    auto fail = [&](const std::string& file, const std::string& object, const std::string& what) {
        ++failures;
        std::printf("FAIL %s: %s%s%s\n", file.c_str(), object.c_str(), object.empty() ? "" : ": ", what.c_str());
    };

    // The built-in level map: the game's levels, each a template of its own that exists.
    // It and the run past the last level belong to a check of the whole game; --levels
    // and --only check templates alone.
    const bool whole = o.levels == 0 && o.only == 0;
    const std::string mapFile = "Settings/LevelDatas.json";
    nlohmann::json map;
    int highest = 0;
    const bool mapRead =
        whole && ReadJson(root / mapFile, map) && map.is_object() && map.value("levels", nlohmann::json()).is_array();
    if (whole && !mapRead) fail(mapFile, "", "missing or not a level map ({\"levels\": [...]})");
    if (mapRead) {
        const auto& rows = map["levels"];
        const int want = game::GameManager::MAX_LEVEL;
        if (static_cast<int>(rows.size()) < want)
            fail(mapFile, "",
                 "names " + std::to_string(rows.size()) + " levels, the game plays " + std::to_string(want));
        std::map<int, int> named;  // template -> first level naming it
        for (int i = 0; i < std::min<int>(want, static_cast<int>(rows.size())); ++i) {
            const int prefab = rows[i].is_object() ? rows[i].value("prefab", 0) : 0;
            const std::string level = "level " + std::to_string(i + 1);
            highest = std::max(highest, prefab);
            if (!fs::exists(dir / ("Level" + std::to_string(prefab) + ".json")))
                fail(mapFile, level, "names Levels/Level" + std::to_string(prefab) + ", which does not exist");
            else if (auto [it, fresh] = named.emplace(prefab, i + 1); !fresh)
                fail(mapFile, level,
                     "plays Levels/Level" + std::to_string(prefab) + " again (level " + std::to_string(it->second) +
                         " plays it): every level has a template of its own");
        }
    }
    if (o.levels == 0) o.levels = highest ? highest : 15;

    // What each template is made of, for the duplicate check and the runs.
    const std::vector<Zone> zones = ButtonZones(root);
    std::map<std::string, int> layouts;  // layout -> first template with it
    std::vector<Job> jobs;
    std::map<int, std::vector<std::string>> early;  // problems found before the runs, per template
    for (int n = 1; n <= o.levels; ++n) {
        const std::string name = "Level" + std::to_string(n);
        const fs::path solution = dir / (name + ".solution.jsonl");
        nlohmann::json level;
        if (!fs::exists(dir / (name + ".json"))) continue;
        if (ReadJson(dir / (name + ".json"), level) && level.is_object()) {
            auto [it, fresh] = layouts.emplace(Layout(level), n);
            if (!fresh && (!o.only || o.only == n || o.only == it->second))
                early[n].push_back("the same layout as Levels/Level" + std::to_string(it->second) + ".json");
        }
        if (o.only && n != o.only) continue;
        bool first = true;
        if (fs::exists(solution)) {
            jobs.push_back(MakeJob(n, solution, "", true));
            first = false;
            if (std::string why = PointerInZone(solution, zones); !why.empty())
                early[n].push_back(Rel(solution, root) + ": " + why);
        }
        std::vector<fs::path> losing;
        for (auto& entry : fs::directory_iterator(dir)) {
            const std::string f = entry.path().filename().string();
            if (f.rfind(name + ".lose-", 0) == 0 && entry.path().extension() == ".jsonl")
                losing.push_back(entry.path());
        }
        std::sort(losing.begin(), losing.end());
        const std::string prefix = name + ".lose-";
        for (auto& p : losing) {
            const std::string f = p.filename().string();
            jobs.push_back(MakeJob(n, p, f.substr(prefix.size(), f.size() - prefix.size() - 6), first));
            first = false;
        }
        // Without any script the template is still loaded and checked.
        if (first) jobs.push_back(MakeJob(n, fs::path(), "", true));
    }
    if (whole) jobs.push_back(MakeJob(0, fs::path(), "", false));
    RunAll(o, jobs);

    size_t j = 0;
    for (int n = 1; n <= o.levels; ++n) {
        if (o.only && n != o.only) continue;
        const std::string name = "Level" + std::to_string(n);
        const int before = failures;
        if (!fs::exists(dir / (name + ".json"))) {
            fail("Levels/" + name + ".json", "", "missing");
            continue;
        }
        const fs::path solution = dir / (name + ".solution.jsonl");
        if (!fs::exists(solution) && o.solve == 0)
            fail(Rel(solution, root), "", "missing: every level carries a winning script");
        if (o.solve == 2 || (o.solve == 1 && !fs::exists(solution))) {
            std::string report;
            if (!Solve(o, n, solution, report))
                fail("Levels/" + name + ".json", "", "not proven within " + std::to_string(int(o.solveTime)) + " s");
            for (size_t at = 0, nl; (nl = report.find('\n', at)) != std::string::npos; at = nl + 1)
                std::printf("  %s\n", report.substr(at, nl - at).c_str());
        }
        for (const std::string& what : early[n]) fail("Levels/" + name + ".json", "", what);
        for (; j < jobs.size() && jobs[j].level == n; ++j) {
            Job& job = jobs[j];
            const levelcheck::RunResult& r = job.result;
            if (job.script.empty()) {
                if (!job.why.empty()) fail("Levels/" + name + ".json", "", job.why);
                for (auto& p : r.problems) fail(p.file, p.object, p.what);
                continue;
            }
            ++runs;
            const std::string file = Rel(job.script, root);
            if (!job.why.empty()) {
                fail(file, "", job.why);
                continue;
            }
            for (auto& p : r.problems) fail(p.file, p.object, p.what);
            if (!r.loaded) continue;
            if (r.driverStatus != 0) fail(file, "", "the script stopped: " + r.driverError);
            const std::string& cause = job.cause;
            if (cause.empty()) {
                if (!r.ended)
                    fail(file, "", "no \"EndGame\": the solution does not finish the level");
                else if (!r.won)
                    fail(file, "", "lost by " + r.cause + " at " + std::to_string(r.endTime) + " s");
                else if (r.endTime > o.timeLimit)
                    fail(file, "", "won only after " + std::to_string(r.endTime) + " s");
            } else {
                if (!r.ended)
                    fail(file, "", "no \"EndGame\": expected a loss by " + cause);
                else if (r.won)
                    fail(file, "", "won, expected a loss by " + cause);
                else if (r.cause != cause)
                    fail(file, "", "lost by " + r.cause + ", expected " + cause);
            }
            std::printf("  %-36s %s%s at %.2f s\n", file.c_str(), r.ended ? (r.won ? "won" : "lost") : "no end",
                        r.ended && !r.won ? (" (" + r.cause + ")").c_str() : "", r.endTime);
        }
        std::printf("%s %s\n", failures == before ? "ok  " : "FAIL", name.c_str());
    }
    for (; j < jobs.size(); ++j) {
        if (jobs[j].level != 0) continue;
        const int before = failures;
        if (!jobs[j].why.empty()) fail(mapFile, "", "past the last level: " + jobs[j].why);
        for (auto& p : jobs[j].result.problems) fail(p.file, p.object, p.what);
        std::printf("%s past the last level: the notice \"%s\"\n", failures == before ? "ok  " : "FAIL",
                    game::NoticePanel::kNoMoreLevels);
    }
    std::printf("levelcheck: %d runs, %d problems\n", runs, failures);
    return failures ? 1 : 0;
}
