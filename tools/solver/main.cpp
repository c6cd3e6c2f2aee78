// solver: finds a winning input script for a level by search.
//
//   solver LEVEL [--time S] [--jobs N] [--out FILE] [--assets DIR] [--seed N]
//                [--compare FILE] [--game PATH] [--quiet]
//
// LEVEL is a level number, resolved through the level map as `snoutline --level N`
// does. Workers (--jobs, default the machine's cores) search in processes of their
// own; the first win is written as a script of the headless driver (--out, default
// standard output), replayable with `snoutline --headless --level N --script FILE`.
// --compare FILE names a reference solution (the recorded one): a found solution much
// shorter or simpler than it is reported as a shortcut. Every win is confirmed by the
// game's executable (--game, default build/app/snoutline beside the solver's build
// folder; "-" for none), as `snoutline --headless --level N` plays it. Progress goes to standard
// error. Exit status: 0 solved, 1 not proven within the time, 2 bad command line or
// a level that cannot be loaded.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Plan.h"
#include "Search.h"
#include "SolverWorld.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {

struct Options {
    int level = 0;
    double time = 120;
    int jobs = 0;
    std::string out;
    std::string assets;
    std::string compare;
    std::string game;     // the executable that confirms wins; empty: beside the solver
    std::string scratch;  // this run's folder for the workers' data and confirmations
    uint64_t seed = 1;
    bool quiet = false;
};

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "solver: %s\nusage: solver LEVEL [--time S] [--jobs N] [--out FILE] [--assets DIR] "
                 "[--seed N] [--compare FILE] [--game PATH] [--quiet]\n",
                 why.c_str());
    return 2;
}

bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [&](const char* name, double lo, double hi, double& out) {
            const char* v = value(name);
            if (!v) return false;
            char* end = nullptr;
            out = std::strtod(v, &end);
            if (!end || *end || !std::isfinite(out) || out < lo || out > hi) {
                error = std::string(name) + " wants a number from " + std::to_string(int(lo)) + " to " +
                        std::to_string(int(hi));
                return false;
            }
            return true;
        };
        double d = 0;
        if (a == "--time") {
            if (!number("--time", 0.1, 86400, o.time)) return false;
        } else if (a == "--jobs") {
            if (!number("--jobs", 1, 256, d)) return false;
            o.jobs = int(d);
        } else if (a == "--seed") {
            if (!number("--seed", 0, 1e15, d)) return false;
            o.seed = uint64_t(d);
        } else if (a == "--out" || a == "--assets" || a == "--compare" || a == "--game") {
            const char* v = value(a.c_str());
            if (!v) return false;
            (a == "--out" ? o.out : a == "--assets" ? o.assets : a == "--game" ? o.game : o.compare) = v;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (!a.empty() && a[0] != '-' && o.level == 0) {
            char* end = nullptr;
            long n = std::strtol(a.c_str(), &end, 10);
            if (!end || *end || n < 1 || n > 100000) {
                error = "LEVEL must be a level number, not \"" + a + "\"";
                return false;
            }
            o.level = int(n);
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    if (o.level == 0) {
        error = "no LEVEL given";
        return false;
    }
    if (o.jobs == 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());
    if (o.game.empty()) {
        // The game's executable in the same build tree: build/app/snoutline.
        std::error_code ec;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        std::filesystem::path game = self.parent_path().parent_path().parent_path() / "app" / "snoutline";
        if (!ec && std::filesystem::exists(game)) o.game = game.string();
    } else if (o.game == "-") {
        o.game.clear();  // no confirmation
    }
    return true;
}

// A reference script's drag: total length of its moves and how many there are.
bool MeasureScript(const std::string& path, double& length, int& moves) {
    std::ifstream in(path);
    if (!in) return false;
    length = 0;
    moves = 0;
    double x = 0, y = 0;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        auto at = [&](const char* key) {
            const auto& p = j[key];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
            double nx = p[0].get<double>(), ny = p[1].get<double>();
            if (std::string(key) == "move") {
                const double leg = std::hypot(nx - x, ny - y);
                length += leg;
                // A nudge that only sets the first direction is not a turn.
                if (leg > 0.3) ++moves;
            }
            x = nx, y = ny;
            return true;
        };
        if (j.contains("press")) at("press");
        if (j.contains("move")) at("move");
    }
    return true;
}

// One worker: load the level, search, tell the parent on `fd`.
int RunWorker(const Options& o, int index, int fd) {
    engine::Debug::SetConsole(false);
    auto say = [fd](const std::string& line) {
        std::string s = line + "\n";
        if (write(fd, s.data(), s.size()) < 0) _exit(3);
    };
    solver::SolverWorld world;
    std::string error;
    if (!world.Load(o.assets, o.level, o.scratch + "/worker-" + std::to_string(index), error)) {
        say(nlohmann::json{{"error", error}}.dump());
        return 2;
    }
    // SOLVER_TRACE=1 lists what the first worker found to aim at, for authors.
    if (index == 0 && std::getenv("SOLVER_TRACE")) {
        const auto& info = world.Info();
        std::fprintf(stderr, "nose (%.2f, %.2f), speed %.1f, view (%.1f, %.1f)-(%.1f, %.1f)\n", info.nose.x,
                     info.nose.y, info.speed, info.viewMin.x, info.viewMin.y, info.viewMax.x, info.viewMax.y);
        for (const auto& t : info.targets)
            std::fprintf(stderr, "  %-7s (%.2f, %.2f), %.1f units along free space\n", t.kind.c_str(), t.position.x,
                         t.position.y, t.field.At(world.FreeSpace(), info.nose));
    }
    solver::Search search(world, o.seed * 7919 + uint64_t(index), index);
    if (!o.game.empty()) {
        // Each win is played once more by the game itself, as the script will be used.
        search.SetConfirm([&o, index](const std::string& script) {
            const std::string dir = o.scratch + "/confirm-" + std::to_string(index);
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            {
                std::ofstream f(dir + "/script.jsonl");
                f << script;
            }
            std::string cmd = "'" + o.game + "' --headless --level " + std::to_string(o.level) + " --script '" + dir +
                              "/script.jsonl' --event-log '" + dir + "/events.jsonl' --data-dir '" + dir + "/data'";
            if (!o.assets.empty()) cmd += " --assets '" + o.assets + "'";
            cmd += " >/dev/null 2>&1";
            bool won = false;
            if (std::system(cmd.c_str()) == 0) {
                std::ifstream log(dir + "/events.jsonl");
                for (std::string line; std::getline(log, line);)
                    won |= line.find("\"name\":\"EndGame\",\"data\":true") != std::string::npos;
            }
            std::filesystem::remove_all(dir);
            return won;
        });
    }
    solver::Plan found;
    bool won = search.Run(
        o.time,
        [&](const solver::Progress& p) {
            say(nlohmann::json{{"attempts", p.attempts}, {"best", p.best}, {"elapsed", p.elapsed}}.dump());
        },
        found);
    if (won) {
        auto s = search.Settings();
        say(nlohmann::json{{"script", solver::ToScript(found, s)},
                           {"length", found.Length(s.press)},
                           {"turns", found.Turns()},
                           {"strokes", found.strokes.size()},
                           {"seconds", solver::ScriptSeconds(found, s)}}
                .dump());
    }
    return won ? 0 : 1;
}

[[noreturn]] void Worker(const Options& o, int index, int fd) { _exit(RunWorker(o, index, fd)); }

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!Parse(argc, argv, o, error)) return Usage(error);

    // Workers are killed once one wins, so the run's own folder is removed here.
    std::error_code ec;
    o.scratch = (std::filesystem::temp_directory_path(ec) / ("snout-solver-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(o.scratch, ec);
    std::filesystem::create_directories(o.scratch, ec);
    struct Scratch {
        std::string dir;
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } scratch{o.scratch};

    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    struct Child {
        pid_t pid;
        int fd;
        std::string buffer;
        long attempts = 0;
        double best = -1e18;
        bool open = true;
    };
    std::vector<Child> workers;
    for (int i = 0; i < o.jobs; ++i) {
        int fds[2];
        if (pipe(fds) != 0) return Usage("cannot create a pipe");
        pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);  // its attempts go with it when it is stopped
            close(fds[0]);
            Worker(o, i, fds[1]);
        }
        close(fds[1]);
        setpgid(pid, pid);
        Child c{pid, fds[0], {}, 0, -1e18, true};
        workers.push_back(c);
    }
    const bool tty = isatty(2) && !o.quiet;
    nlohmann::json win;
    std::string failure;
    size_t open = workers.size();
    double lastLine = 0;
    while (open > 0 && win.is_null()) {
        std::vector<pollfd> fds;
        for (auto& w : workers)
            if (w.open) fds.push_back({w.fd, POLLIN, 0});
        poll(fds.data(), fds.size(), 250);
        for (auto& w : workers) {
            if (!w.open) continue;
            pollfd p{w.fd, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0) continue;
            char buf[65536];
            ssize_t n = read(w.fd, buf, sizeof buf);
            if (n <= 0) {
                w.open = false;
                --open;
                continue;
            }
            w.buffer.append(buf, size_t(n));
            for (size_t nl; (nl = w.buffer.find('\n')) != std::string::npos;) {
                auto j = nlohmann::json::parse(w.buffer.substr(0, nl), nullptr, false);
                w.buffer.erase(0, nl + 1);
                if (!j.is_object()) continue;
                if (j.contains("error")) failure = j["error"].get<std::string>();
                if (j.contains("attempts")) {
                    w.attempts = j["attempts"].get<long>();
                    w.best = j["best"].get<double>();
                }
                if (j.contains("script") && win.is_null()) win = j;
            }
        }
        double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
        long attempts = 0;
        double best = -1e18;
        for (auto& w : workers) attempts += w.attempts, best = std::max(best, w.best);
        if (!o.quiet && (tty || elapsed - lastLine >= 5)) {
            lastLine = elapsed;
            std::fprintf(stderr, "%slevel %d: %ld attempts, best score %.0f, %.1f s%s", tty ? "\r" : "", o.level,
                         attempts, best, elapsed, tty ? "   " : "\n");
        }
        if (elapsed > o.time + 30) break;  // workers that hang do not hold us
    }
    for (auto& w : workers) {
        kill(-w.pid, SIGKILL);
        kill(w.pid, SIGKILL);
    }
    long attempts = 0;
    for (auto& w : workers) {
        waitpid(w.pid, nullptr, 0);
        close(w.fd);
        attempts += w.attempts;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
    if (tty) std::fprintf(stderr, "\n");
    if (win.is_null()) {
        if (!failure.empty()) {
            std::fprintf(stderr, "solver: %s\n", failure.c_str());
            return 2;
        }
        std::printf("level %d: not proven (%ld attempts in %.1f s, %.0f attempts/s/worker)\n", o.level, attempts,
                    elapsed, attempts / std::max(0.001, elapsed) / o.jobs);
        return 1;
    }
    const std::string script = win["script"].get<std::string>();
    if (o.out.empty()) {
        std::fputs(script.c_str(), stdout);
    } else {
        std::ofstream out(o.out);
        out << script;
        if (!out) {
            std::fprintf(stderr, "solver: cannot write %s\n", o.out.c_str());
            return 2;
        }
    }
    FILE* note = o.out.empty() ? stderr : stdout;
    const double length = win["length"].get<double>();
    const long turns = win["turns"].get<long>();
    std::fprintf(note, "level %d: solvable (found in %.1f s; %ld attempts; %zu strokes, %ld turns, drag %.1f units)\n",
                 o.level, elapsed, attempts, win["strokes"].get<size_t>(), turns, length);
    if (!o.compare.empty()) {
        double refLength = 0;
        int refMoves = 0;
        if (MeasureScript(o.compare, refLength, refMoves) && refLength > 0) {
            // Much shorter or with far fewer turns than the intended path.
            if (length < 0.6 * refLength || (refMoves >= 4 && turns * 2 <= refMoves && length < 0.9 * refLength))
                std::fprintf(note,
                             "level %d: shortcut: drag %.1f units, %ld turns against %.1f units, %d turns in %s\n",
                             o.level, length, turns, refLength, refMoves, o.compare.c_str());
        }
    }
    return 0;
}
