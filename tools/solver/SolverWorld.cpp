/*
 * Brings a level up in a silent engine, without real audio or video, and turns its physics scene
 * into the maps and targets that strokes are planned with. Load plays the opening frames and then
 * runs Analyse; Reanalyse repeats that measuring once play has changed the level. Analyse has to
 * finish both grids before it adds targets, because the distance field stored with each target is
 * flooded over grid_. FieldFrom and PathBetween read only the grids, not live physics, so their
 * answers describe the level as it stood at the last analysis.
 */
#include "SolverWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <queue>

#include "Plan.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/video/FfmpegVideoBackend.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameRunStart.h"
#include "game/flow/GameTypes.h"
#include "game/gameplay/BarPyke.h"
#include "game/gameplay/BarSaw.h"
#include "game/gameplay/Bomb.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/Door.h"
#include "game/gameplay/EnemyControler.h"
#include "game/gameplay/Gift.h"
#include "game/gameplay/Helmet.h"
#include "game/gameplay/IronRotate.h"
#include "game/gameplay/ItemController.h"
#include "game/gameplay/Lazer.h"
#include "game/gameplay/ObjectInteract.h"
#include "game/gameplay/Pin.h"
#include "game/gameplay/Rope.h"
#include "game/gameplay/Saw.h"
#include "game/gameplay/Stone.h"
#include "game/gameplay/Switch.h"
#include "game/gameplay/WoodBox.h"

namespace solver {

namespace {
// Load plays this many frames and also publishes the number in info_.leadInFrames. The two must
// agree, or a script would open with a different wait from the one already played.
constexpr int kLeadInFrames = 2;
}  // namespace

// Rounds to the nearest cell: with 0.1 cells, a point 0.26 right of the origin lands in column 3.
// x and y are written even when the point is outside and the result is false, which NearestFree
// and the beam marking in Analyse rely on.
bool Grid::CellOf(engine::Vec2 p, int& x, int& y) const {
    x = int(std::lround((p.x - origin.x) / cell));
    y = int(std::lround((p.y - origin.y) / cell));
    return Inside(x, y);
}

// Tries square rings of growing radius around the point, up to 6 cells (0.6 units with 0.1 cells),
// and stops at the first ring with a free cell. Within a ring the smallest straight distance wins,
// so a side is preferred to a corner. On failure x and y are left as they were.
bool Grid::NearestFree(engine::Vec2 p, int& x, int& y) const {
    int cx, cy;
    CellOf(p, cx, cy);
    for (int r = 0; r <= 6; ++r) {
        float best = 1e9f;
        bool found = false;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r || !Free(cx + dx, cy + dy)) continue;
                float d = float(dx * dx + dy * dy);
                if (d < best) best = d, x = cx + dx, y = cy + dy, found = true;
            }
        if (found) return true;
    }
    return false;
}

// Path length from p to the field's goal, or -1 when p is outside the grid or no cell within two
// of it was reached. g must have the layout the field was flooded on, since dist is read by its
// index.
float DistanceField::At(const Grid& g, engine::Vec2 p) const {
    int x, y;
    if (!g.CellOf(p, x, y)) return -1;
    float d = dist[size_t(g.Index(x, y))];
    if (d >= 0) return d;
    // A tip pressed against a wall sits in a blocked cell: use the best free neighbour.
    float best = -1;
    // Takes the neighbour with the shortest way to the goal, not the one closest to p, and does
    // not add the short hop to it.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            if (!g.Inside(x + dx, y + dy)) continue;
            float n = dist[size_t(g.Index(x + dx, y + dy))];
            if (n >= 0 && (best < 0 || n < best)) best = n;
        }
    return best;
}

// Defined here, where engine::Engine is a complete type, as deleting the object held by engine_
// requires.
SolverWorld::~SolverWorld() = default;

// A target whose component is gone counts as done. Analyse asks this before adding a thing, so a
// level measured again lists only what is left to set off, eat or kill.
bool Target::Done() const {
    engine::Component* c = thing.Get();
    if (!c) return true;
    if (auto* item = dynamic_cast<game::ItemController*>(c)) return item->isActivation;
    if (auto* interact = dynamic_cast<game::ObjectInteract*>(c)) return interact->isActivation;
    if (auto* enemy = dynamic_cast<game::EnemyControler*>(c)) return enemy->IsDead();
    return false;
}

bool SolverWorld::Reanalyse() {
    Analyse();
    return !info_.targets.empty();
}

// Null both when there is no game manager and when the manager holds no level.
engine::GameObject* SolverWorld::Level() const {
    game::GameManager* gm = game::GameManager::Instance();
    return gm ? gm->currentLevel.Get() : nullptr;
}

// Returns false with the reason in error. Backends, screen size, resource root and type
// registration all come before StartGameRun, which brings up the level that uses them.
bool SolverWorld::Load(const std::string& assets, int level, const std::filesystem::path& dataDir, std::string& error) {
    // The same engine, profile and start as `snoutline --headless --level N`: the level
    // inside the game scene, with its interface and services around it, so a plan that
    // wins here wins in the game.
    engine::EngineSettings settings = engine::DefaultEngineSettings();
    settings.virtualClock = true;
    engine_ = std::make_unique<engine::Engine>(settings);
    engine::AudioSettings audio = engine::DefaultAudioSettings();
    audio.backend = engine::AudioBackendKind::Null;
    engine::AudioSystem::SetDefaultSettings(audio);
    engine::Video::Use(std::make_shared<engine::NullVideoBackend>());
    // The shape matters as well as the size: Analyse derives the width of the view, and so of the
    // grids, from this ratio.
    engine::Screen::SetSize(540, 960);
    engine::RegisterEngineTypes();
    // An empty path keeps the root already in use. The physics settings are read from below the
    // root, so this has to come first.
    if (!assets.empty()) engine::Resources::SetRoot(assets);
    engine::Physics2D::LoadSettings((engine::Resources::Root() / "ProjectSettings" / "Physics.json").string());
    // A data folder of its own (caches, logs) and a fresh profile in memory, as a first
    // run of the game has.
    engine::DataDirs::SetDataDir(dataDir);
    engine::Preferences::Use(nullptr);
    game::RegisterGameTypes();
    if (!game::StartGameRun(*engine_, "", level, error)) return false;
    if (!Level()) {
        error = "level " + std::to_string(level) + " did not load";
        return false;
    }
    // The first frames start the scene: music, menus, the services. Played once here,
    // so the attempts forked after them do not each load and decode the same sounds and
    // images; every script opens with the same frames of waiting.
    info_.leadInFrames = kLeadInFrames;
    {
        ScriptSettings s;
        s.leadInFrames = kLeadInFrames;
        engine::HeadlessDriver driver(*engine_, float(s.frameTime));
        if (!driver.LoadText(LeadInScript(s), error) || driver.Run(error) != 0) return false;
    }
    // Measured after the opening frames, so that positions and colliders are those the attempts
    // start from.
    Analyse();
    if (info_.targets.empty()) {
        error = "level " + std::to_string(level) + " has nothing to reach";
        return false;
    }
    return true;
}

// Needs a loaded level. Rebuilds targets, counts and both grids from scratch, but the nose and
// speeds keep their previous values if no dog is found.
void SolverWorld::Analyse() {
    engine::GameObject* level = Level();
    info_.targets.clear();
    info_.candies = info_.enemies = 0;
    auto* dog = level->GetComponentInChildren<game::DogController>(true);
    if (dog) {
        if (engine::Transform* head = dog->headPoint.Get()) {
            engine::Vec3 p = head->Position();
            info_.nose = {p.x, p.y};
        }
        info_.speed = dog->speed;
        info_.speedReturn = std::max(1, dog->speedReturn);
    }
    // Without a main camera the view is taken as 10 units high, centred on the world origin.
    float half = 5;
    engine::Vec2 centre{0, 0};
    if (engine::Camera* cam = engine::Camera::Main()) {
        half = cam->OrthographicSize();
        engine::Vec3 c = cam->transform().Position();
        centre = {c.x, c.y};
    }
    float halfW = half * float(engine::Screen::Width()) / float(engine::Screen::Height());
    info_.viewMin = {centre.x - halfW, centre.y - half};
    info_.viewMax = {centre.x + halfW, centre.y + half};

    grid_.cell = 0.1f;
    grid_.origin = info_.viewMin;
    // With a half height of 5 and a 540 by 960 screen, the view is 5.625 by 10 units, which gives
    // 57 by 101 cells.
    grid_.w = int((info_.viewMax.x - info_.viewMin.x) / grid_.cell) + 1;
    grid_.h = int((info_.viewMax.y - info_.viewMin.y) / grid_.cell) + 1;
    grid_.blocked.assign(size_t(grid_.w * grid_.h), 0);
    engine::LayerMask mask = engine::Layers::GetMask({"Wall", "Hazard", "Character"});
    if (game::GameManager* gm = game::GameManager::Instance()) mask.value |= gm->layerBlockRope.value;
    // A cell is free only if a circle of this radius around its centre touches nothing, so a path
    // of free cells has room for the rope's thickness and not just its middle line. The fallback
    // without a dog is 0.16.
    const float clearance = (dog ? dog->ropeRadiusThickness : 0.1f) + 0.06f;
    // Doors open later in the level (a switch, a pin): a second grid has them open.
    // Everything a touch moves out of the way counts as open there: doors, pins, sliding
    // bars, spinning irons.
    std::vector<const engine::Collider2D*> doorParts;
    // The argument is a typed null pointer that only names the component type to look for; it is
    // not dereferenced. Colliders on child objects are gathered too, since a part may be built
    // from several.
    auto movable = [&](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        for (auto* m : level->GetComponentsInChildren<T>(true))
            for (auto* c : m->gameObject().template GetComponentsInChildren<engine::Collider2D>(true))
                doorParts.push_back(c);
    };
    movable(static_cast<game::Door*>(nullptr));
    movable(static_cast<game::Pin*>(nullptr));
    movable(static_cast<game::BarPyke*>(nullptr));
    movable(static_cast<game::BarSaw*>(nullptr));
    movable(static_cast<game::IronRotate*>(nullptr));
    // Saws move and rest, enemies fall to a helmet: the search times or arms the way.
    movable(static_cast<game::Saw*>(nullptr));
    movable(static_cast<game::EnemyControler*>(nullptr));
    hasDoors_ = !doorParts.empty();
    // Copied while every cell is still free, so both grids share origin and size and one index
    // addresses the same place in either.
    openGrid_ = grid_;
    for (int y = 0; y < grid_.h; ++y)
        for (int x = 0; x < grid_.w; ++x) {
            auto hits = engine::Physics2D::OverlapCircleAll(grid_.Centre(x, y), clearance, mask);
            if (hits.empty()) continue;
            grid_.blocked[size_t(grid_.Index(x, y))] = 1;
            // One collider that is not movable is enough to block the cell in the open grid too.
            // Where a door meets a wall, the cells touching both stay blocked.
            for (auto* h : hits)
                if (std::find(doorParts.begin(), doorParts.end(), h) == doorParts.end()) {
                    openGrid_.blocked[size_t(grid_.Index(x, y))] = 1;
                    break;
                }
        }

    // Beams already on at the start kill the nose anywhere along them.
    const engine::LayerMask player = engine::Layers::GetMask({"Player"});
    for (auto* laser : level->GetComponentsInChildren<game::Lazer>(true)) {
        engine::Transform* start = laser->pointStart.Get();
        if (!laser->autoStart || !start) continue;
        const engine::Vec2 origin = start->Position().XY();
        // Degrees to radians: a local z rotation of 90 gives the direction (0, 1), straight up.
        const float a = laser->transform().LocalEulerAngles().z * 0.017453292f;
        const engine::Vec2 d(std::cos(a), std::sin(a));
        engine::LayerMask stops = laser->layerMaskBlockLaser;
        // Whatever is on the Player layer must not end the beam here, or the cells beyond it would
        // be left unmarked.
        stops.value &= ~player.value;
        float length = game::Lazer::kFreeLength;
        if (engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, d, engine::Physics2D::kInfinity, stops))
            length = hit.distance;
        // Half-cell steps keep the marks continuous along a slanted beam.
        for (float t = 0; t <= length; t += grid_.cell * 0.5f) {
            const engine::Vec2 p{origin.x + d.x * t, origin.y + d.y * t};
            // The beam is widened by the clearance, rounded up to whole cells: 0.16 over 0.1 gives
            // 2, so a block of 5 by 5 cells is marked around each point.
            const int r = int(std::ceil(clearance / grid_.cell));
            int cx, cy;
            // The result is ignored on purpose: a point just outside the grid can still cover
            // cells at its edge, and each cell is tested below.
            grid_.CellOf(p, cx, cy);
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (grid_.Inside(cx + dx, cy + dy)) {
                        grid_.blocked[size_t(grid_.Index(cx + dx, cy + dy))] = 1;
                        openGrid_.blocked[size_t(grid_.Index(cx + dx, cy + dy))] = 1;
                    }
        }
    }

    // Skips things already done. The field is flooded over grid_, with doors shut, so a target
    // sealed behind a door is still listed but reads as unreachable from the other side.
    auto add = [&](const std::string& kind, engine::Component& thing) {
        Target t;
        t.kind = kind;
        t.thing = &thing;
        if (t.Done()) return;
        engine::GameObject& go = thing.gameObject();
        engine::Vec3 p = go.transform().Position();
        // Aim at what the nose must touch: the object's trigger (a pin's ring, not its rod).
        for (auto* c : go.GetComponentsInChildren<engine::Collider2D>(true))
            if (c->isTrigger) {
                // The offset goes through the collider's own transform, so rotation and scale
                // count. The first trigger found wins; without one the aim stays on the object's
                // position.
                engine::Vec2 off = c->Offset();
                p = c->transform().TransformPoint({off.x, off.y, 0});
                break;
            }
        t.position = {p.x, p.y};
        t.field = FieldFrom(grid_, t.position);
        info_.targets.push_back(std::move(t));
    };
    for (auto* c : level->GetComponentsInChildren<game::Candy>(true)) add("candy", *c);
    // Correct only because candies are added first. It also means they fill the front of the list,
    // at indices 0 to candies - 1.
    info_.candies = info_.targets.size();
    for (auto* c : level->GetComponentsInChildren<game::Switch>(true)) add("switch", *c);
    for (auto* c : level->GetComponentsInChildren<game::Rope>(true)) add("rope", *c);
    for (auto* c : level->GetComponentsInChildren<game::Pin>(true)) add("pin", *c);
    for (auto* c : level->GetComponentsInChildren<game::Bomb>(true)) add("bomb", *c);
    for (auto* c : level->GetComponentsInChildren<game::Gift>(true)) add("gift", *c);
    for (auto* c : level->GetComponentsInChildren<game::Stone>(true)) add("stone", *c);
    for (auto* c : level->GetComponentsInChildren<game::WoodBox>(true)) add("box", *c);
    for (auto* c : level->GetComponentsInChildren<game::Helmet>(true)) add("helmet", *c);
    // Pushed by the nose: an iron starts to spin, a bar slides.
    for (auto* c : level->GetComponentsInChildren<game::IronRotate>(true)) add("iron", *c);
    for (auto* c : level->GetComponentsInChildren<game::BarPyke>(true)) add("bar", *c);
    for (auto* c : level->GetComponentsInChildren<game::BarSaw>(true)) add("bar", *c);
    for (auto* c : level->GetComponentsInChildren<game::EnemyControler>(true)) {
        // Counted by how much the list grew, since add leaves out enemies that are already dead.
        const size_t before = info_.targets.size();
        add("enemy", *c);
        info_.enemies += info_.targets.size() - before;
    }
}

// Dijkstra's search outwards from the goal, so one flood gives the path length in world units from
// every cell that can reach it. Cells not reached stay at -1, and so does the whole field if no
// free cell lies near the goal.
DistanceField SolverWorld::FieldFrom(const Grid& g, engine::Vec2 goal) const {
    DistanceField f;
    f.dist.assign(g.blocked.size(), -1);
    int gx, gy;
    if (!g.NearestFree(goal, gx, gy)) return f;
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    f.dist[size_t(g.Index(gx, gy))] = 0;
    open.push({0, g.Index(gx, gy)});
    // The first four steps are straight and the last four diagonal; the tests on k below depend on
    // that order. A diagonal is refused if either straight neighbour beside it is blocked.
    const int dx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    const int dy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        // A cell is pushed again whenever a shorter way to it turns up, so older, longer entries
        // remain in the queue and are dropped here.
        if (d > f.dist[size_t(i)]) continue;
        int x = i % g.w, y = i / g.w;
        for (int k = 0; k < 8; ++k) {
            int nx = x + dx[k], ny = y + dy[k];
            if (!g.Free(nx, ny)) continue;
            // No corner cutting between two blocked cells.
            if (k >= 4 && (!g.Free(x + dx[k], y) || !g.Free(x, y + dy[k]))) continue;
            // With 0.1 cells a straight step costs 0.1 and a diagonal about 0.141, so one of each
            // makes about 0.241.
            float nd = d + g.cell * (k < 4 ? 1.0f : 1.41421356f);
            float& cur = f.dist[size_t(g.Index(nx, ny))];
            if (cur < 0 || nd < cur) {
                cur = nd;
                open.push({nd, g.Index(nx, ny)});
            }
        }
    }
    return f;
}

namespace {
// Samples the segment about every half cell, both ends included: a length of 1.02 with 0.1 cells
// gives 20 steps and 21 points. At least one step is taken, so equal points do not divide by zero.
bool Visible(const Grid& g, engine::Vec2 a, engine::Vec2 b) {
    float len = std::hypot(b.x - a.x, b.y - a.y);
    int steps = std::max(1, int(len / (g.cell * 0.5f)));
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / float(steps);
        int x, y;
        if (!g.CellOf({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, x, y) || !g.Free(x, y)) return false;
    }
    return true;
}
}  // namespace

// Floods from the goal, then walks downhill from the free cell nearest to the start. The start is
// not part of the result, and an empty result means there is no way. With open set, movable things
// do not block.
std::vector<engine::Vec2> SolverWorld::PathBetween(engine::Vec2 from, engine::Vec2 to, bool open) const {
    const Grid& g = open ? openGrid_ : grid_;
    DistanceField f = FieldFrom(g, to);
    int x, y;
    if (!g.NearestFree(from, x, y) || f.dist[size_t(g.Index(x, y))] < 0) return {};
    std::vector<engine::Vec2> cells;
    cells.push_back(g.Centre(x, y));
    // Each move goes to a strictly smaller distance, so the walk cannot circle; the cell count is
    // just an upper bound.
    for (int guard = 0; guard < g.w * g.h; ++guard) {
        float here = f.dist[size_t(g.Index(x, y))];
        if (here <= 0) break;
        int bx = x, by = y;
        float best = here;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!g.Inside(x + dx, y + dy)) continue;
                float n = f.dist[size_t(g.Index(x + dx, y + dy))];
                if (n >= 0 && n < best) best = n, bx = x + dx, by = y + dy;
            }
        if (bx == x && by == y) break;
        x = bx, y = by;
        cells.push_back(g.Centre(x, y));
    }
    // The exact goal may lie in a blocked cell, as the field starts from the nearest free one, so
    // it is added after the walk.
    cells.push_back(to);
    // Corners only: from each point, the farthest later point in a straight line.
    std::vector<engine::Vec2> out;
    size_t i = 0;
    while (i + 1 < cells.size()) {
        // Tries the goal first and steps back until the line is clear. The very next point is
        // accepted without a test, so the loop moves on even when the goal itself is in a blocked
        // cell. A clear straight run shrinks to its end point alone.
        size_t j = cells.size() - 1;
        while (j > i + 1 && !Visible(g, cells[i], cells[j])) --j;
        out.push_back(cells[j]);
        i = j;
    }
    return out;
}

}  // namespace solver
