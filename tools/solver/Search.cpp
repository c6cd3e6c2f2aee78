#include "Search.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/ItemController.h"
#include "game/gameplay/ObjectInteract.h"

namespace solver {

double Score(const Outcome& o) {
    if (o.won) return 1e6 - o.seconds * 10;
    double s = o.eaten * 1000.0 + o.kills * 1000.0 + o.touched * 60.0;
    s -= std::min(o.bestDistance, 100.0) * 100.0;
    if (o.lost) s -= 300;
    return s;
}

Search::Search(SolverWorld& world, uint64_t seed) : world_(world), rng_(seed) {}

ScriptSettings Search::Settings() const {
    ScriptSettings s;
    s.press = world_.Info().nose;
    s.speed = world_.Info().speed;
    s.returnRate = world_.Info().speedReturn;
    s.leadInFrames = world_.Info().leadInFrames;
    return s;
}

namespace {

std::string Encode(const Outcome& o) {
    return nlohmann::json{{"won", o.won},     {"lost", o.lost},      {"eaten", o.eaten},
                          {"kills", o.kills}, {"d", o.bestDistance}, {"t", o.seconds}}
        .dump();
}

bool Decode(const std::string& text, Outcome& o) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    o.ran = true;
    o.won = j.value("won", false);
    o.lost = j.value("lost", false);
    o.eaten = j.value("eaten", 0);
    o.kills = j.value("kills", 0);
    o.touched = j.value("touched", 0);
    o.bestDistance = j.value("d", 1e9);
    o.seconds = j.value("t", 0.0);
    return true;
}

void WriteAll(int fd, const std::string& s) {
    size_t off = 0;
    while (off < s.size()) {
        ssize_t n = write(fd, s.data() + off, s.size() - off);
        if (n <= 0) return;
        off += size_t(n);
    }
}

// The child's side of an attempt: play the script, watch the level, report, exit.
[[noreturn]] void PlayInChild(SolverWorld& world, const std::string& script, double stopAt, int fd) {
    engine::Engine& e = world.GetEngine();
    Outcome o;
    engine::GameObject* level = world.Level();
    auto setOff = [level] {
        int n = 0;
        if (!level) return n;
        for (auto* i : level->GetComponentsInChildren<game::ItemController>(true)) n += i->isActivation;
        for (auto* i : level->GetComponentsInChildren<game::ObjectInteract>(true)) n += i->isActivation;
        return n;
    };
    const int setOffAtStart = setOff();
    auto finish = [&]() {
        o.seconds = engine::Time::Seconds();
        o.touched = std::max(0, setOff() - setOffAtStart - o.eaten);
        WriteAll(fd, Encode(o) + "\n");
        _exit(0);
    };
    engine::HeadlessDriver driver(e, 1.0f / 60.0f);
    std::string error;
    if (!driver.LoadText(script, error)) finish();
    bool ended = false;
    e.Events().Subscribe(game::EventVariables::EndGame, [&] {
        if (ended) return;
        ended = true;
        o.won = e.Events().GetBool(game::EventVariables::EndGame);
        o.lost = !o.won;
    });
    e.Events().Subscribe(game::EventVariables::EatCandy, [&] { ++o.eaten; });
    e.Events().Subscribe(game::EventVariables::KillEnemy, [&] { ++o.kills; });
    std::vector<game::Candy*> candies;
    if (level) candies = level->GetComponentsInChildren<game::Candy>(true);
    game::DogController* dog = level ? level->GetComponentInChildren<game::DogController>(true) : nullptr;
    const LevelInfo& info = world.Info();
    const double start = engine::Time::Seconds();
    driver.SetAfterFrame([&] {
        if (ended) finish();
        if (dog && dog->headPoint.Get()) {
            engine::Vec3 p = dog->headPoint->Position();
            for (size_t i = 0; i < candies.size() && i < info.candies; ++i) {
                if (candies[i]->isActivation) continue;
                float d = info.targets[i].field.At(world.FreeSpace(), {p.x, p.y});
                if (d >= 0 && d < o.bestDistance) o.bestDistance = d;
            }
            // Without candies the enemies are the goal.
            if (info.candies == 0)
                for (const Target& t : info.targets) {
                    if (t.kind != "enemy") continue;
                    float d = t.field.At(world.FreeSpace(), {p.x, p.y});
                    if (d >= 0 && d < o.bestDistance) o.bestDistance = d;
                }
        }
        if (engine::Time::Seconds() - start > stopAt) finish();
    });
    driver.Run(error);
    finish();
    _exit(0);
}

}  // namespace

Outcome Search::Evaluate(const Plan& plan) {
    Outcome o;
    const ScriptSettings s = Settings();
    const std::string script = ToScript(plan, s, false);  // forked after the lead-in
    // No win can come after the last stroke's nose is home; the final wait is for show.
    const double stopAt = ScriptSeconds(plan, s) - 2.4;
    int fds[2];
    if (pipe(fds) != 0) return o;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return o;
    }
    if (pid == 0) {
        close(fds[0]);
        PlayInChild(world_, script, stopAt, fds[1]);
    }
    close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Decode(text, o);
    return o;
}

Stroke Search::StrokeTo(const std::vector<size_t>& order, bool open) {
    Stroke st;
    engine::Vec2 at = world_.Info().nose;
    for (size_t i : order) {
        auto leg = world_.PathBetween(at, world_.Info().targets[i].position, open);
        if (leg.empty()) continue;
        st.points.insert(st.points.end(), leg.begin(), leg.end());
        at = st.points.back();
    }
    return st;
}

std::vector<Plan> Search::Seeds() {
    const LevelInfo& info = world_.Info();
    std::vector<Plan> seeds;
    std::vector<size_t> candies(info.candies);
    for (size_t i = 0; i < info.candies; ++i) candies[i] = i;
    std::vector<size_t> others;
    for (size_t i = info.candies; i < info.targets.size(); ++i) others.push_back(i);

    auto addOrders = [&](const std::vector<size_t>& prefix, std::vector<size_t> set) {
        std::sort(set.begin(), set.end());
        // Every order of a few; random orders of many (the first permutations would
        // only shuffle the tail).
        const bool shuffle = set.size() > 4;
        int n = 0;
        do {
            if (shuffle && n > 0) std::shuffle(set.begin(), set.end(), rng_);
            std::vector<size_t> order = prefix;
            order.insert(order.end(), set.begin(), set.end());
            Plan one;  // one stroke through everything
            one.strokes.push_back(StrokeTo(order));
            seeds.push_back(one);
            Plan many;  // a stroke for each
            for (size_t t : order) many.strokes.push_back(StrokeTo({t}));
            seeds.push_back(many);
            if (world_.HasDoors() && !prefix.empty()) {
                // Touch first, then through the door it opens.
                Plan door;
                door.strokes.push_back(StrokeTo(prefix));
                door.strokes.push_back(StrokeTo(set, true));
                seeds.push_back(door);
            }
        } while (++n < 24 && (shuffle || std::next_permutation(set.begin(), set.end())));
    };
    if (!candies.empty()) addOrders({}, candies);
    for (size_t o : others) addOrders({o}, candies);
    // Every thing to touch in turn, a stroke each, then a stroke for each candy: levels
    // whose pins, switches and doors must go in order.
    if (!others.empty() && !candies.empty()) {
        std::vector<size_t> firsts(others.begin(), others.begin() + long(std::min<size_t>(others.size(), 4)));
        std::sort(firsts.begin(), firsts.end());
        int tries = 0;
        do {
            std::vector<size_t> order = candies;
            int orders = 0;
            do {
                Plan p;
                bool open = false;
                for (size_t t : firsts) {
                    p.strokes.push_back(StrokeTo({t}, open));
                    open = world_.HasDoors();
                }
                for (size_t c : order) p.strokes.push_back(StrokeTo({c}, open));
                seeds.push_back(p);
            } while (++orders < 6 && std::next_permutation(order.begin(), order.end()));
        } while (++tries < 24 && std::next_permutation(firsts.begin(), firsts.end()));
    }
    // Two things first (a helmet, then the pin that opens the way), in either order.
    for (size_t a : others)
        for (size_t b : others)
            if (a != b && !candies.empty()) {
                Plan p;
                p.strokes.push_back(StrokeTo({a}));
                p.strokes.push_back(StrokeTo({b}, world_.HasDoors()));
                p.strokes.push_back(StrokeTo(candies, world_.HasDoors()));
                seeds.push_back(p);
                Plan q;
                q.strokes.push_back(StrokeTo({a, b}));
                q.strokes.push_back(StrokeTo(candies, world_.HasDoors()));
                seeds.push_back(q);
            }
    if (candies.empty() && !others.empty()) addOrders({}, others);
    return seeds;
}

engine::Vec2 Search::RandomFreePoint() {
    const Grid& g = world_.FreeSpace();
    std::uniform_int_distribution<int> rx(0, g.w - 1), ry(0, g.h - 1);
    for (int tries = 0; tries < 200; ++tries) {
        int x = rx(rng_), y = ry(rng_);
        if (g.Free(x, y)) return g.Centre(x, y);
    }
    return world_.Info().nose;
}

Plan Search::Mutate(const Plan& base) {
    Plan p = base;
    if (p.strokes.empty()) p.strokes.push_back({});
    std::uniform_int_distribution<size_t> pickStroke(0, p.strokes.size() - 1);
    Stroke& st = p.strokes[pickStroke(rng_)];
    std::normal_distribution<float> jitter(0.0f, 0.25f);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double r = unit(rng_);
    if (r < 0.35 && !st.points.empty()) {
        std::uniform_int_distribution<size_t> at(0, st.points.size() - 1);
        engine::Vec2& q = st.points[at(rng_)];
        q.x += jitter(rng_);
        q.y += jitter(rng_);
    } else if (r < 0.5) {
        std::uniform_int_distribution<size_t> at(0, st.points.size());
        st.points.insert(st.points.begin() + long(at(rng_)), RandomFreePoint());
    } else if (r < 0.6 && st.points.size() > 1) {
        std::uniform_int_distribution<size_t> at(0, st.points.size() - 1);
        st.points.erase(st.points.begin() + long(at(rng_)));
    } else if (r < 0.8) {
        // Timing: moving hazards want the nose to wait for its moment.
        std::uniform_real_distribution<double> w(0.0, 4.0);
        st.wait = unit(rng_) < 0.5 ? w(rng_) : std::max(0.0, st.wait + (unit(rng_) - 0.5) * 0.8);
    } else if (r < 0.9 && !world_.Info().targets.empty()) {
        // Aim a stroke at something else, first or last; later ones may pass what the
        // earlier ones opened.
        std::uniform_int_distribution<size_t> t(0, world_.Info().targets.size() - 1);
        const bool first = unit(rng_) < 0.5;
        Stroke extra = StrokeTo({t(rng_)}, !first && world_.HasDoors());
        if (!first) extra.wait = unit(rng_) < 0.5 ? 0.0 : unit(rng_) * 3.0;
        if (!extra.points.empty()) p.strokes.insert(first ? p.strokes.begin() : p.strokes.end(), extra);
    } else if (p.strokes.size() > 1) {
        p.strokes.erase(p.strokes.begin() + long(pickStroke(rng_)));
    }
    if (p.strokes.size() > 8) p.strokes.resize(8);
    return p;
}

Plan Search::Simplify(const Plan& win) {
    Plan best = win;
    auto wins = [&](const Plan& p) { return Evaluate(p).won; };
    for (size_t i = best.strokes.size(); i-- > 0 && best.strokes.size() > 1;) {
        Plan p = best;
        p.strokes.erase(p.strokes.begin() + long(i));
        if (wins(p)) best = p;
    }
    for (size_t i = 0; i < best.strokes.size(); ++i) {
        if (best.strokes[i].wait > 0) {
            Plan p = best;
            p.strokes[i].wait = 0;
            if (wins(p)) best = p;
        }
        for (size_t k = best.strokes[i].points.size(); k-- > 0 && best.strokes[i].points.size() > 1;) {
            Plan p = best;
            p.strokes[i].points.erase(p.strokes[i].points.begin() + long(k));
            if (wins(p)) best = p;
        }
    }
    return best;
}

bool Search::Run(double seconds, const std::function<void(const Progress&)>& report, Plan& found) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    Progress progress;
    double lastReport = -1;
    struct Scored {
        Plan plan;
        double score;
    };
    std::vector<Scored> elite;
    auto consider = [&](const Plan& plan) {
        Outcome o = Evaluate(plan);
        ++progress.attempts;
        double s = o.ran ? Score(o) : -1e18;
        progress.best = std::max(progress.best, s);
        if (o.won) {
            const std::string script = ToScript(plan, Settings());
            if (!confirm_ || (!refused_.count(script) && confirm_(script))) {
                Plan win = Simplify(plan);
                found = (!confirm_ || confirm_(ToScript(win, Settings()))) ? win : plan;
                return true;
            }
            refused_.insert(script);
            o.won = false;  // a win only without the game around it: keep searching
            s = Score(o);
        }
        elite.push_back({plan, s});
        std::sort(elite.begin(), elite.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
        if (elite.size() > 8) elite.resize(8);
        progress.elapsed = elapsed();
        if (progress.elapsed - lastReport >= 0.5) {
            lastReport = progress.elapsed;
            report(progress);
        }
        return false;
    };
    for (const Plan& seed : Seeds()) {
        if (elapsed() > seconds) break;
        if (consider(seed)) {
            progress.elapsed = elapsed();
            report(progress);
            return true;
        }
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    while (elapsed() < seconds && !elite.empty()) {
        // Mostly the best few; now and then any of the elite.
        size_t i = unit(rng_) < 0.6 ? 0 : size_t(unit(rng_) * double(elite.size()));
        i = std::min(i, elite.size() - 1);
        Plan next = Mutate(elite[i].plan);
        if (unit(rng_) < 0.3) next = Mutate(next);
        if (consider(next)) {
            progress.elapsed = elapsed();
            report(progress);
            return true;
        }
    }
    progress.elapsed = elapsed();
    report(progress);
    return false;
}

}  // namespace solver
