#pragma once
// Project-wide physics settings: gravity, solver iterations, query rules, the 32 layer
// names and which layers collide. Read once from "ProjectSettings/Physics.json" under
// the asset root (see docs/physics.md for the format); tests set them in code.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct PhysicsSettings {
    Vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    // Queries report trigger colliders too.
    bool queriesHitTriggers = true;
    // A ray starting inside a collider hits it at distance 0.
    bool queriesStartInColliders = true;
    // Queries first pick up transforms moved by code since the last physics step.
    bool autoSyncTransforms = true;
    std::array<std::string, 32> layerNames{};
    // Bit j of collisionMatrix[i]: layers i and j collide. Kept symmetric.
    std::array<uint32_t, 32> collisionMatrix{};

    bool LayersCollide(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
        return (collisionMatrix[static_cast<size_t>(a)] >> b) & 1u;
    }
    void SetLayersCollide(int a, int b, bool collide);
};

// The built-in layers plus the game's own, every pair colliding except those listed in
// assets/ProjectSettings/Physics.json.
PhysicsSettings DefaultPhysicsSettings();

// Parses the settings document; on failure returns nothing and says what was wrong
// (`where` names the source in the message). Missing keys keep their defaults.
std::optional<PhysicsSettings> ParsePhysicsSettings(const std::string& json, const std::string& where,
                                                    std::string* error);
std::optional<PhysicsSettings> LoadPhysicsSettings(const std::string& path, std::string* error);

}  // namespace engine
