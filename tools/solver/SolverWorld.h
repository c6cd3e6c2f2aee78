#pragma once
// One level loaded for the search, in this process: a fresh engine with the level in
// the game scene, past its opening frames, what the level offers (the nose, candies,
// things to touch, enemies), and a grid of the free space the nose can grow through,
// with the distance from every free cell to every target along it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace solver {

struct Grid {
    engine::Vec2 origin;  // centre of cell (0, 0)
    float cell = 0.1f;
    int w = 0, h = 0;
    std::vector<unsigned char> blocked;  // walls and hazards, grown by the nose's radius

    int Index(int x, int y) const { return y * w + x; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    bool CellOf(engine::Vec2 p, int& x, int& y) const;
    engine::Vec2 Centre(int x, int y) const { return {origin.x + x * cell, origin.y + y * cell}; }
    bool Free(int x, int y) const { return Inside(x, y) && !blocked[size_t(Index(x, y))]; }
    // Nearest free cell to p (within a few cells), false when there is none.
    bool NearestFree(engine::Vec2 p, int& x, int& y) const;
};

// Distances (world units) along free cells from a goal; -1 where it cannot reach.
struct DistanceField {
    std::vector<float> dist;
    float At(const Grid& g, engine::Vec2 p) const;
};

struct Target {
    // "candy", "switch", "rope", "pin", "bomb", "gift", "stone", "box", "helmet", "iron", "bar", "enemy"
    std::string kind;
    engine::Vec2 position;
    DistanceField field;
    engine::Ref<engine::Component> thing;
    // Eaten, set off, killed or gone.
    bool Done() const;
};

struct LevelInfo {
    engine::Vec2 nose;  // where the nose starts (the press point)
    float speed = 4;
    int speedReturn = 3;
    engine::Vec2 viewMin, viewMax;
    std::vector<Target> targets;  // candies first
    size_t candies = 0;
    size_t enemies = 0;
    int leadInFrames = 0;  // frames played before the search forks its attempts
};

class SolverWorld {
public:
    // Loads level `level` as `snoutline --headless --level N` does (inside the game
    // scene) from the resource root `assets` (empty: the default), keeping caches and
    // logs in `dataDir`. False with the reason.
    bool Load(const std::string& assets, int level, const std::filesystem::path& dataDir, std::string& error);
    ~SolverWorld();

    const LevelInfo& Info() const { return info_; }
    // Looks at the level again as it stands now (mid-level: doors open, pins pulled,
    // candies eaten): the free space, the distances and what is still to reach. False
    // when nothing is left to reach.
    bool Reanalyse();
    const Grid& FreeSpace() const { return grid_; }
    engine::Engine& GetEngine() { return *engine_; }
    engine::GameObject* Level() const;

    // A path along free cells from `from` to `to` as waypoints (corners only); empty
    // when there is none.
    // `open`: as if every door, pin, sliding bar, iron, saw and enemy had moved out of the way.
    std::vector<engine::Vec2> PathBetween(engine::Vec2 from, engine::Vec2 to, bool open = false) const;
    bool HasDoors() const { return hasDoors_; }

private:
    void Analyse();
    DistanceField FieldFrom(const Grid& g, engine::Vec2 goal) const;

    std::unique_ptr<engine::Engine> engine_;
    LevelInfo info_;
    Grid grid_;
    Grid openGrid_;  // the same with every door open
    bool hasDoors_ = false;
};

}  // namespace solver
