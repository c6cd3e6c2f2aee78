// levelcheck: proves every level template can be won.
//
//   levelcheck [--assets DIR] [--levels N] [--only N] [--time-limit S]
//              [--solve | --solve-all] [--solve-time S] [--solver PATH]
//   levelcheck --run N SCRIPT [--assets DIR] [--no-checks]     one run, result as JSON
//                                                               (SCRIPT "-": checks only)
//
// For every template "Levels/Level1" .. "Levels/LevelN" it checks the template (every
// reference and callback target, tags and layers of each kind of object, the hint, the
// background), plays "LevelK.solution.jsonl" and requires "EndGame" true within the
// time limit, and plays every "LevelK.lose-CAUSE.jsonl" and requires a loss by that cause
// (spike, saw, laser, poison, enemy, anvil, character). Each script runs in a child
// process of its own. Problems are printed as "FILE: OBJECT PATH: what"; the exit status
// is 0 when every level passes, 1 otherwise, 2 for a bad command line.
//
// --solve runs the solver (tools/solver) on every level without a recorded solution,
// --solve-all on every level, each within --solve-time seconds (default 60): a level
// it wins is reported "solvable (found in S s)", one it cannot "not proven" (a
// failure); a found solution much shorter or simpler than the recording is reported as
// a shortcut.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LevelRun.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string assets;
    int levels = 15;
    int only = 0;
    double timeLimit = 60;
    int solve = 0;  // 1: levels without a solution, 2: every level
    double solveTime = 60;
    std::string solver;
};

std::string Self() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("levelcheck") : p.string();
}

// Runs one script in a child process; a crash or a hang is a failed run, not a dead checker.
bool RunChild(const Options& o, int level, const std::string& script, bool checks, levelcheck::RunResult& out,
              std::string& why) {
    std::vector<std::string> args = {Self(), "--run", std::to_string(level), script};
    if (!o.assets.empty()) args.insert(args.end(), {"--assets", o.assets});
    if (!checks) args.push_back("--no-checks");
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        why = "cannot create a pipe";
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        why = "cannot start a child process";
        return false;
    }
    if (pid == 0) {
        dup2(pipefd[1], 1);
        close(pipefd[0]);
        close(pipefd[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        why = "the run crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
        return false;
    }
    // The result is the last line the child printed.
    auto end = text.find_last_not_of('\n');
    auto start = text.rfind('\n', end == std::string::npos ? 0 : end);
    std::string last = text.substr(start == std::string::npos ? 0 : start + 1);
    if (!levelcheck::Decode(last, out)) {
        why = "the run printed no result";
        return false;
    }
    return true;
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

std::string Rel(const fs::path& p, const fs::path& root) {
    std::error_code ec;
    auto rel = fs::relative(p, root, ec);
    return ec ? p.string() : rel.string();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--run") return ChildMain(args);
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
    int failures = 0, runs = 0;
    auto fail = [&](const std::string& file, const std::string& object, const std::string& what) {
        ++failures;
        std::printf("FAIL %s: %s%s%s\n", file.c_str(), object.c_str(), object.empty() ? "" : ": ", what.c_str());
    };
    for (int n = 1; n <= o.levels; ++n) {
        if (o.only && n != o.only) continue;
        const std::string name = "Level" + std::to_string(n);
        const fs::path dir = root / "Levels";
        const fs::path solution = dir / (name + ".solution.jsonl");
        const int before = failures;
        if (!fs::exists(dir / (name + ".json"))) {
            fail("Levels/" + name + ".json", "", "missing");
            continue;
        }
        std::vector<std::pair<fs::path, std::string>> scripts;  // path, expected cause ("" = win)
        if (fs::exists(solution))
            scripts.push_back({solution, ""});
        else if (o.solve == 0)
            fail(Rel(solution, root), "", "missing: every level carries a winning script");
        if (o.solve == 2 || (o.solve == 1 && !fs::exists(solution))) {
            std::string report;
            if (!Solve(o, n, solution, report))
                fail("Levels/" + name + ".json", "", "not proven within " + std::to_string(int(o.solveTime)) + " s");
            for (size_t at = 0, nl; (nl = report.find('\n', at)) != std::string::npos; at = nl + 1)
                std::printf("  %s\n", report.substr(at, nl - at).c_str());
        }
        for (auto& entry : fs::directory_iterator(dir)) {
            const std::string f = entry.path().filename().string();
            const std::string prefix = name + ".lose-";
            if (f.rfind(prefix, 0) == 0 && entry.path().extension() == ".jsonl")
                scripts.push_back({entry.path(), f.substr(prefix.size(), f.size() - prefix.size() - 6)});
        }
        // Without any script the template is still loaded and checked.
        if (scripts.empty()) {
            levelcheck::RunResult r;
            std::string why;
            if (!RunChild(o, n, "-", true, r, why)) fail("Levels/" + name + ".json", "", why);
            for (auto& p : r.problems) fail(p.file, p.object, p.what);
        }
        bool first = true;
        for (auto& [script, cause] : scripts) {
            ++runs;
            levelcheck::RunResult r;
            std::string why;
            const std::string file = Rel(script, root);
            if (!RunChild(o, n, script.string(), first, r, why)) {
                fail(file, "", why);
                continue;
            }
            for (auto& p : r.problems) fail(p.file, p.object, p.what);
            first = false;
            if (!r.loaded) continue;
            if (r.driverStatus != 0) fail(file, "", "the script stopped: " + r.driverError);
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
        std::fflush(stdout);
    }
    std::printf("levelcheck: %d runs, %d problems\n", runs, failures);
    return failures ? 1 : 0;
}
