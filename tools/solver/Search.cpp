/*
 * Looks for a plan of strokes that wins a level by playing candidates in forked copies of the
 * process, so the level in the parent stays as it was. A child plays a script, watches the level
 * and sends its outcome back through a pipe as JSON, which the parent scores. Run starts Explore,
 * which tries seed plans, mutates the best of them, and then commits to promising first strokes
 * and searches on from the state they leave. That deeper search happens inside a further child, up
 * to a fixed depth, and the strokes found are joined on the way back. At the top a win is
 * confirmed and simplified before it is returned.
 */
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
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/ItemController.h"
#include "game/gameplay/ObjectInteract.h"

namespace solver {

double Score(const Outcome& o) {
    if (o.won) return 1e6 - o.seconds * 10;
    double s = o.eaten * 1000.0 + o.kills * 1000.0 + o.touched * 60.0 + std::min(o.moved, 5) * 20.0;
    s -= std::min(o.bestDistance, 100.0) * 100.0;
    if (o.lost) s -= 300;
    return s;
}

// Tells Explore which strokes leave a state worth searching on from. Ended levels are left out,
// since no further stroke can follow them.
bool MadeProgress(const Outcome& o) {
    return o.ran && !o.won && !o.lost && (o.eaten > 0 || o.kills > 0 || o.touched > 0 || o.moved > 0);
}

Search::Search(SolverWorld& world, uint64_t seed, int worker) : world_(world), rng_(seed), worker_(worker) {}

// Read afresh from the world on each call, so that scripts made after Descend's Reanalyse use what
// Info() holds then. The frame time keeps its default of 1/60, the step PlayInChild gives its
// driver.
ScriptSettings Search::Settings() const {
    ScriptSettings s;
    s.press = world_.Info().nose;
    s.speed = world_.Info().speed;
    s.returnRate = world_.Info().speedReturn;
    s.leadInFrames = world_.Info().leadInFrames;
    return s;
}

namespace {

// The keys must match those in Decode. The ran flag is not sent: Decode sets it when an answer
// arrives.
std::string Encode(const Outcome& o) {
    return nlohmann::json{{"won", o.won},         {"lost", o.lost},   {"eaten", o.eaten},    {"kills", o.kills},
                          {"touched", o.touched}, {"moved", o.moved}, {"d", o.bestDistance}, {"t", o.seconds}}
        .dump();
}

bool Decode(const std::string& text, Outcome& o) {
    // With exceptions turned off, bad or empty text gives a value that is no object. A child that
    // died before answering thus leaves ran false, and Consider ranks it below the rest.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    o.ran = true;
    o.won = j.value("won", false);
    o.lost = j.value("lost", false);
    o.eaten = j.value("eaten", 0);
    o.kills = j.value("kills", 0);
    o.touched = j.value("touched", 0);
    o.moved = j.value("moved", 0);
    o.bestDistance = j.value("d", 1e9);
    o.seconds = j.value("t", 0.0);
    return true;
}

void WriteAll(int fd, const std::string& s) {
    size_t off = 0;
    while (off < s.size()) {
        // A write to a pipe may take only part of the data, so the loop goes on from where the
        // last one stopped.
        ssize_t n = write(fd, s.data() + off, s.size() - off);
        if (n <= 0) return;
        off += size_t(n);
    }
}

// Runs `child` in a forked copy of this process (it writes its answer to the descriptor it
// is given) and returns what it wrote; empty when no child could start.
template <class Child>
std::string AnswerFromChild(Child&& child) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    // The child gets a copy of the whole level as it stands now. What it does there is lost when
    // it exits, apart from the text it writes.
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        child(fds[1]);
        // Leaves without running exit handlers or flushing stdio buffers copied from the parent,
        // which would otherwise happen twice.
        _exit(0);
    }
    // The parent must close its own write end, or the read loop below would wait for an end of
    // data that does not come.
    close(fds[1]);
    std::string text;
    char buf[4096];
    // Reading comes before waiting: a child whose answer overfills the pipe blocks until someone
    // reads, and a parent already in waitpid would then wait for it forever.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return text;
}

// The child's side of an attempt: play the script, watch the level, report, exit.
[[noreturn]] void PlayInChild(SolverWorld& world, const std::string& script, double stopAt, int fd) {
    engine::Engine& e = world.GetEngine();
    Outcome o;
    engine::GameObject* level = world.Level();
    // Counts the things now set off in the level. The difference between two calls tells what an
    // attempt did, so what was set off beforehand does not count.
    auto setOff = [level] {
        int n = 0;
        if (!level) return n;
        for (auto* i : level->GetComponentsInChildren<game::ItemController>(true)) n += i->isActivation;
        for (auto* i : level->GetComponentsInChildren<game::ObjectInteract>(true)) n += i->isActivation;
        return n;
    };
    const int setOffAtStart = setOff();
    // Things reached that go when touched (a helmet put on, a box broken) are not left
    // set off: count the targets done since the start too.
    const LevelInfo& info = world.Info();
    auto targetsDone = [&info] {
        int n = 0;
        // Targets are ordered with the candies first, so the rest start at info.candies. Enemies
        // are skipped because kills are counted from events.
        for (size_t i = info.candies; i < info.targets.size(); ++i)
            n += info.targets[i].kind != "enemy" && info.targets[i].Done();
        return n;
    };
    const int doneAtStart = targetsDone();
    game::DogController* dog = level ? level->GetComponentInChildren<game::DogController>(true) : nullptr;
    // Where the level's solid things stand now (not the dog's own parts), to tell which
    // a stroke moved: a door opened, a stone rolled, a bar slid.
    struct Placed {
        engine::Ref<engine::Transform> at;
        engine::Vec2 was;
    };
    std::vector<Placed> placed;
    if (level)
        for (auto* c : level->GetComponentsInChildren<engine::Collider2D>(true)) {
            if (c->isTrigger) continue;
            engine::Transform* t = &c->transform();
            bool dogs = false;
            // Climbs the parents from the collider; finding the dog among them marks it as one of
            // the dog's own parts, which move in any stroke.
            for (engine::Transform* up = t; up && !dogs; up = up->Parent()) dogs = dog && up == &dog->transform();
            // An object with several colliders is entered once, or its move would count several
            // times.
            if (dogs || std::any_of(placed.begin(), placed.end(), [t](const Placed& p) { return p.at.Get() == t; }))
                continue;
            placed.push_back({t, t->Position().XY()});
        }
    // Ends the process, so nothing after a call to it runs. It fills in what is measured by
    // comparison with the start, sends the outcome and exits.
    auto finish = [&]() {
        o.seconds = engine::Time::Seconds();
        // Takes the larger of two counts, not their sum, since one thing may show up in both. With
        // 3 set off since the start, 1 candy eaten and 1 target done, this gives max(0, 2, 1) = 2.
        o.touched = std::max({0, setOff() - setOffAtStart - o.eaten, targetsDone() - doneAtStart});
        for (const Placed& p : placed) {
            engine::Transform* t = p.at.Get();
            // The object is gone, for example broken by the stroke, which counts as moved.
            if (!t) {
                ++o.moved;
                continue;
            }
            const engine::Vec2 now = t->Position().XY();
            // Compares end positions only, with a quarter unit of slack so that slight settling
            // does not count. A thing that went away and came back is not counted.
            if (std::hypot(now.x - p.was.x, now.y - p.was.y) > 0.25f) ++o.moved;
        }
        WriteAll(fd, Encode(o) + "\n");
        _exit(0);
    };
    engine::HeadlessDriver driver(e, 1.0f / 60.0f);
    std::string error;
    if (!driver.LoadText(script, error)) finish();
    bool ended = false;
    // The first end of the level decides. The handler only notes it; the after-frame callback then
    // finishes, once the frame is complete.
    e.Events().Subscribe(game::EventVariables::EndGame, [&] {
        if (ended) return;
        ended = true;
        o.won = e.Events().GetBool(game::EventVariables::EndGame);
        o.lost = !o.won;
    });
    e.Events().Subscribe(game::EventVariables::EatCandy, [&] { ++o.eaten; });
    e.Events().Subscribe(game::EventVariables::KillEnemy, [&] { ++o.kills; });
    const double start = engine::Time::Seconds();
    driver.SetAfterFrame([&] {
        if (ended) finish();
        if (dog && dog->headPoint.Get()) {
            engine::Vec3 p = dog->headPoint->Position();
            for (size_t i = 0; i < info.candies; ++i) {
                if (info.targets[i].Done()) continue;
                // A negative distance means no usable value and is skipped. The smallest one over
                // the whole attempt is kept, so passing close to a candy earns credit even if the
                // nose ends up far away.
                float d = info.targets[i].field.At(world.FreeSpace(), {p.x, p.y});
                if (d >= 0 && d < o.bestDistance) o.bestDistance = d;
            }
            // Without candies the enemies are the goal.
            if (info.candies == 0)
                for (const Target& t : info.targets) {
                    if (t.kind != "enemy" || t.Done()) continue;
                    float d = t.field.At(world.FreeSpace(), {p.x, p.y});
                    if (d >= 0 && d < o.bestDistance) o.bestDistance = d;
                }
        }
        // The limit counts from this attempt's start, while the seconds reported are the clock's
        // own reading, including time played before the fork.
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
    // Plays the plan from the state this process is in now: after the lead-in at the top, or after
    // the strokes already played inside a Descend child.
    const std::string script = ToScript(plan, s, false);  // forked after the lead-in
    // No win can come after the last stroke's nose is home; the final wait is for show.
    const double stopAt = ScriptSeconds(plan, s) - 2.4;
    Decode(AnswerFromChild([&](int fd) { PlayInChild(world_, script, stopAt, fd); }), o);
    return o;
}

// Chains paths from the nose through the targets in the order given. A target without a path is
// skipped and the next leg starts from the last point reached, so the result may have no points at
// all; ToScript leaves such strokes out. With open set, paths are planned as if doors were open.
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

// Makes the starting plans from the level's targets, in the order Explore tries them: simple
// orders of the candies first, then plans that touch other things beforehand.
std::vector<Plan> Search::Seeds() {
    const LevelInfo& info = world_.Info();
    std::vector<Plan> seeds;
    std::vector<size_t> candies(info.candies);
    for (size_t i = 0; i < info.candies; ++i) candies[i] = i;
    std::vector<size_t> others;
    for (size_t i = info.candies; i < info.targets.size(); ++i) others.push_back(i);

    auto addOrders = [&](const std::vector<size_t>& prefix, std::vector<size_t> set) {
        // next_permutation visits all orders only when it starts from the sorted one. Four items
        // have 24 orders, which is exactly the cap below; five or more get the sorted order and 23
        // random ones.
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
        // At most four things give up to 24 orders, and each is joined with up to 6 candy orders,
        // so this block adds at most 144 plans.
        std::vector<size_t> firsts(others.begin(), others.begin() + long(std::min<size_t>(others.size(), 4)));
        std::sort(firsts.begin(), firsts.end());
        int tries = 0;
        do {
            std::vector<size_t> order = candies;
            int orders = 0;
            do {
                Plan p;
                // The first stroke is planned with the doors as they stand; later ones assume that
                // it opened them.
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
    // Without candies the other targets are the goal themselves, so they are what gets ordered.
    if (candies.empty() && !others.empty()) addOrders({}, others);
    return seeds;
}

engine::Vec2 Search::RandomFreePoint() {
    const Grid& g = world_.FreeSpace();
    std::uniform_int_distribution<int> rx(0, g.w - 1), ry(0, g.h - 1);
    // Draws cells until a free one turns up. The limit keeps a nearly full grid from looping for
    // long, and the nose serves as the fallback.
    for (int tries = 0; tries < 200; ++tries) {
        int x = rx(rng_), y = ry(rng_);
        if (g.Free(x, y)) return g.Centre(x, y);
    }
    return world_.Info().nose;
}

Plan Search::Mutate(const Plan& base) {
    Plan p = base;
    // The distribution below needs at least one stroke, as size() - 1 would wrap around on an
    // empty list.
    if (p.strokes.empty()) p.strokes.push_back({});
    std::uniform_int_distribution<size_t> pickStroke(0, p.strokes.size() - 1);
    Stroke& st = p.strokes[pickStroke(rng_)];
    std::normal_distribution<float> jitter(0.0f, 0.25f);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // One draw picks the kind of change by bands: 35% nudge a point, 15% insert one, 10% remove
    // one, 20% change the wait, 10% add a stroke, 10% drop one. When a band's condition fails, the
    // draw falls to the next branch that accepts it: 0.2 on a stroke without points inserts one.
    const double r = unit(rng_);
    if (r < 0.35 && !st.points.empty()) {
        std::uniform_int_distribution<size_t> at(0, st.points.size() - 1);
        engine::Vec2& q = st.points[at(rng_)];
        q.x += jitter(rng_);
        q.y += jitter(rng_);
    } else if (r < 0.5) {
        // The upper bound is size(), not size() - 1, so a point can also go after the last one.
        std::uniform_int_distribution<size_t> at(0, st.points.size());
        st.points.insert(st.points.begin() + long(at(rng_)), RandomFreePoint());
    } else if (r < 0.6 && st.points.size() > 1) {
        std::uniform_int_distribution<size_t> at(0, st.points.size() - 1);
        st.points.erase(st.points.begin() + long(at(rng_)));
    } else if (r < 0.8) {
        // Timing: moving hazards want the nose to wait for its moment.
        std::uniform_real_distribution<double> w(0.0, 4.0);
        // Half the time a fresh wait of up to 4 seconds, otherwise a shift of at most 0.4 either
        // way, held at zero or above.
        st.wait = unit(rng_) < 0.5 ? w(rng_) : std::max(0.0, st.wait + (unit(rng_) - 0.5) * 0.8);
    } else if (r < 0.9 && !world_.Info().targets.empty()) {
        // Aim a stroke at something else, first or last; later ones may pass what the
        // earlier ones opened.
        std::uniform_int_distribution<size_t> t(0, world_.Info().targets.size() - 1);
        const bool first = unit(rng_) < 0.5;
        Stroke extra = StrokeTo({t(rng_)}, !first && world_.HasDoors());
        if (!first) extra.wait = unit(rng_) < 0.5 ? 0.0 : unit(rng_) * 3.0;
        // Inserting can move the vector's storage, so st, which refers into it, must not be used
        // from here on.
        if (!extra.points.empty()) p.strokes.insert(first ? p.strokes.begin() : p.strokes.end(), extra);
    } else if (p.strokes.size() > 1) {
        p.strokes.erase(p.strokes.begin() + long(pickStroke(rng_)));
    }
    // Cuts from the end, so a ninth stroke just appended is dropped again, while one put in front
    // pushes out the last.
    if (p.strokes.size() > 8) p.strokes.resize(8);
    return p;
}

// Greedy: each removal is replayed and kept only if the plan still wins. At least one stroke and
// one point per stroke visited remain. Each try costs a full attempt in a child.
Plan Search::Simplify(const Plan& win) {
    Plan best = win;
    auto wins = [&](const Plan& p) { return Evaluate(p).won; };
    // Goes backwards, so erasing a stroke does not shift the ones still to be visited; the points
    // below are walked the same way.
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

namespace {

constexpr int kMaxDepth = 4;     // strokes played before the deepest state searched
constexpr size_t kDescents = 4;  // next strokes followed from a state

nlohmann::json PlanJson(const Plan& p) {
    nlohmann::json strokes = nlohmann::json::array();
    for (const Stroke& st : p.strokes) {
        nlohmann::json points = nlohmann::json::array();
        for (const engine::Vec2& q : st.points) points.push_back({q.x, q.y});
        strokes.push_back({{"wait", st.wait}, {"points", points}});
    }
    return strokes;
}

// Reads what PlanJson wrote, so the keys must match. Anything but an array gives an empty plan,
// and a point without exactly two entries is skipped.
Plan PlanFrom(const nlohmann::json& j) {
    Plan p;
    if (!j.is_array()) return p;
    for (const auto& st : j) {
        Stroke s;
        s.wait = st.value("wait", 0.0);
        for (const auto& q : st.value("points", nlohmann::json::array()))
            if (q.is_array() && q.size() == 2) s.points.push_back({q[0].get<float>(), q[1].get<float>()});
        p.strokes.push_back(std::move(s));
    }
    return p;
}

}  // namespace

void Search::Report(bool now) {
    progress_.elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    // At most one report each half second unless forced. Run sets lastReport_ to -1, so the first
    // call gets through at once.
    if (report_ && (now || progress_.elapsed - lastReport_ >= 0.5)) {
        lastReport_ = progress_.elapsed;
        report_(progress_);
    }
}

bool Search::Accept(const Plan& win, Plan& found) {
    // The whole plan, from the level's start, through the game itself.
    const std::string script = ToScript(win, Settings());
    // Refused scripts are remembered, so the same plan is not put to the confirming callback
    // again. Without a callback the win stands as it is.
    if (confirm_ && (refused_.count(script) || !confirm_(script))) {
        refused_.insert(script);
        return false;
    }
    const Plan simple = Simplify(win);
    // Simplify checks plans in forked attempts, so the shorter plan must pass the confirmation
    // too; if it fails, the win already confirmed is returned.
    found = (!confirm_ || confirm_(ToScript(simple, Settings()))) ? simple : win;
    return true;
}

// Plays one plan and files it among the eight best. Returns true when the search at this depth is
// over, with the plan in found; o is left for the caller to inspect.
bool Search::Consider(const Plan& plan, int depth, Outcome& o, Plan& found) {
    o = Evaluate(plan);
    ++progress_.attempts;
    double s = o.ran ? Score(o) : -1e18;
    progress_.best = std::max(progress_.best, s);
    if (o.won) {
        if (depth > 0) {
            found = plan;  // the top confirms the whole plan
            return true;
        }
        if (Accept(plan, found)) return true;
        o.won = false;  // not a win in the game itself: keep searching
        // Scored anew without the win, so a refused plan ranks by what it ate, touched and moved
        // and does not lead the elite with a million points.
        s = Score(o);
    }
    elite_.push_back({plan, s});
    std::sort(elite_.begin(), elite_.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    if (elite_.size() > 8) elite_.resize(8);
    Report();
    return false;
}

// Plays the stroke for good in a child and lets that child explore from there. The parent's world
// stays at its own state, and rest receives the strokes that follow, without the first one.
bool Search::Descend(const Stroke& first, Clock::time_point deadline, int depth, Plan& rest) {
    const std::string text = AnswerFromChild([&](int fd) {
        // Play the stroke to its end (the nose home), then search on from here.
        engine::Engine& e = world_.GetEngine();
        bool ended = false, won = false;
        const auto id = e.Events().Subscribe(game::EventVariables::EndGame, [&] {
            if (!ended) won = e.Events().GetBool(game::EventVariables::EndGame);
            ended = true;
        });
        {
            Plan one;
            one.strokes.push_back(first);
            engine::HeadlessDriver driver(e, float(Settings().frameTime));
            std::string error;
            // Neither the opening frames nor the final wait: the level is already running, and the
            // search goes on right after the nose is home.
            if (driver.LoadText(ToScript(one, Settings(), false, false), error)) driver.Run(error);
        }
        e.Events().Unsubscribe(game::EventVariables::EndGame, id);
        // If the stroke itself ended the level with a win, no plan is added; the parent then reads
        // an empty rest, and the stroke alone is the answer.
        nlohmann::json out{{"won", won}};
        if (!ended && world_.Reanalyse()) {
            Plan found;
            // The elite inherited from the parent was scored from an earlier state and means
            // nothing here.
            elite_.clear();
            out["won"] = Explore(deadline, depth, found);
            out["plan"] = PlanJson(found);
        }
        out["attempts"] = progress_.attempts;
        out["best"] = progress_.best;
        WriteAll(fd, out.dump() + "\n");
    });
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    // The child began with a copy of the parent's count, so its number is already a total: 500
    // before and 220 more come back as 720. Adding would count the first 500 twice.
    progress_.attempts = std::max(progress_.attempts, j.value("attempts", 0L));
    progress_.best = std::max(progress_.best, j.value("best", -1e18));
    if (!j.value("won", false)) return false;
    rest = PlanFrom(j.value("plan", nlohmann::json::array()));
    return true;
}

// Works in three phases: whole plans until flatEnd, then single strokes tried and the best of them
// followed by Descend, then mutation again for the time left. Returns true with the plan from this
// state on in found.
bool Search::Explore(Clock::time_point deadline, int depth, Plan& found) {
    const auto begin = Clock::now();
    auto before = [&](Clock::time_point t) { return Clock::now() < t; };
    // Whole plans first, for a share of the time; the deepest state gets all of it.
    // Half the workers start stroke by stroke early, the others late.
    double share = depth == 0 ? (worker_ % 2 == 0 ? 0.45 : 0.15) : 0.4;
    if (depth >= kMaxDepth) share = 1;
    const auto flatEnd = begin + std::chrono::duration_cast<Clock::duration>((deadline - begin) * share);
    Outcome o;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto mutateUntil = [&](Clock::time_point end) {
        while (before(end) && !elite_.empty()) {
            // Mostly the best few; now and then any of the elite.
            size_t i = unit(rng_) < 0.6 ? 0 : size_t(unit(rng_) * double(elite_.size()));
            // Guards against the product rounding up to the size itself, which would index past
            // the end.
            i = std::min(i, elite_.size() - 1);
            Plan next = Mutate(elite_[i].plan);
            if (unit(rng_) < 0.3) next = Mutate(next);
            if (Consider(next, depth, o, found)) return true;
        }
        return false;
    };
    for (const Plan& seed : Seeds()) {
        if (!before(flatEnd)) break;
        if (Consider(seed, depth, o, found)) return true;
    }
    if (mutateUntil(flatEnd)) return true;
    if (depth >= kMaxDepth || !before(deadline)) return false;

    // Next strokes worth following: straight at each target (through the doors as they
    // stand, and as if open), now or after a wait (saws rest, irons turn), and the best
    // plans' first strokes.
    std::vector<Stroke> firsts;
    // Eleven waits for each path, so a target gives up to 22 candidates when the level has doors.
    for (size_t t = 0; t < world_.Info().targets.size(); ++t)
        for (bool open : {false, true}) {
            if (open && !world_.HasDoors()) continue;
            Stroke st = StrokeTo({t}, open);
            for (double wait : {0.0, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.4, 2.7, 3.0}) {
                st.wait = wait;
                firsts.push_back(st);
            }
        }
    for (const Scored& e : elite_)
        if (!e.plan.strokes.empty()) firsts.push_back(e.plan.strokes.front());
    struct Next {
        Stroke stroke;
        double score;
    };
    std::vector<Next> next;
    std::unordered_set<std::string> seen;
    for (const Stroke& st : firsts) {
        if (st.points.empty() || !before(deadline)) continue;
        Plan one;
        one.strokes.push_back(st);
        // Compares strokes by their script text, which has four decimals, so candidates that would
        // play the same are tried once.
        if (!seen.insert(ToScript(one, Settings(), false)).second) continue;
        if (Consider(one, depth, o, found)) return true;
        if (!MadeProgress(o)) continue;
        // A wait that changes nothing (nothing moves yet) is the same stroke again.
        Stroke now = st;
        now.wait = 0;
        Plan same;
        same.strokes.push_back(now);
        // The key joins the stroke without its wait to what it achieved, with the distance rounded
        // to a tenth. If waits of 0 and 0.3 both touch one thing and come within 1.2, the first is
        // kept and the second dropped, leaving room for strokes that differ.
        const std::string effect = ToScript(same, Settings(), false) + std::to_string(o.eaten) + "," +
                                   std::to_string(o.kills) + "," + std::to_string(o.touched) + "," +
                                   std::to_string(o.moved) + "," + std::to_string(std::lround(o.bestDistance * 10));
        if (seen.insert(effect).second) next.push_back({st, Score(o)});
    }
    std::sort(next.begin(), next.end(), [](const Next& a, const Next& b) { return a.score > b.score; });
    if (next.size() > kDescents) next.resize(kDescents);
    // The workers of a run each follow a different stroke first.
    if (depth == 0 && !next.empty())
        std::rotate(next.begin(), next.begin() + long(size_t(worker_) % next.size()), next.end());
    for (size_t i = 0; i < next.size() && before(deadline); ++i) {
        const auto now = Clock::now();
        // Shares the time left among the strokes left. With 40 seconds and four strokes the first
        // gets 10; if it returns after 4, the next gets 36 / 3 = 12.
        const auto slice = (deadline - now) / long(next.size() - i);
        Plan rest;
        if (!Descend(next[i].stroke, now + slice, depth + 1, rest)) continue;
        Plan win;
        win.strokes.push_back(next[i].stroke);
        win.strokes.insert(win.strokes.end(), rest.strokes.begin(), rest.strokes.end());
        // Below the top the win goes back unconfirmed to the parent's Descend, which puts its own
        // stroke in front. Only depth 0 holds the whole plan from the level's start, which is what
        // Accept needs.
        if (depth > 0) {
            found = win;
            return true;
        }
        if (Accept(win, found)) return true;
    }
    return mutateUntil(deadline);
}

// Resets the clock, progress and elite before exploring, since Report measures from start_.
// Refused scripts are kept from earlier runs.
bool Search::Run(double seconds, const std::function<void(const Progress&)>& report, Plan& found) {
    start_ = Clock::now();
    report_ = report;
    progress_ = {};
    lastReport_ = -1;
    elite_.clear();
    const auto deadline = start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const bool won = Explore(deadline, 0, found);
    // Forced, so the callback sees the final counts even if it was called a moment ago.
    Report(true);
    return won;
}

}  // namespace solver
