/*
 * Builds the project's physics settings from JSON text, starting with built-in defaults and
 * replacing what the document mentions. LoadPhysicsSettings reads the file and hands its text to
 * ParsePhysicsSettings, which fills a local copy and returns it only after every check has passed,
 * so a caller never gets half-applied settings. Layer names are settled before the ignored pairs
 * are read, because a pair may give a layer by name. Failures come back as an empty optional plus
 * one optional message that starts with its source.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/FileText.h"

namespace engine {

// Changes both halves of the pair, bit b of row a and bit a of row b, so LayersCollide answers the
// same in either order. For (7, 8, false), row 7 loses bit 8 and row 8 loses bit 7. A layer
// outside 0 to 31 leaves the matrix as it was.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (collide) {
        collisionMatrix[ua] |= 1u << b;
        collisionMatrix[ub] |= 1u << a;
    } else {
        collisionMatrix[ua] &= ~(1u << b);
        collisionMatrix[ub] &= ~(1u << a);
    }
}

PhysicsSettings DefaultPhysicsSettings() {
    PhysicsSettings s;
    const char* names[] = {"Default", "TransparentFX", "Ignore Raycast", "",          "Water", "UI",
                           "Player",  "Wall",          "Item",           "Character", "Bomb",  "Hazard"};
    for (size_t i = 0; i < std::size(names); ++i) s.layerNames[i] = names[i];
    // Has to come before the exclusions below, since filling sets every bit again.
    s.collisionMatrix.fill(0xffffffffu);
    // Walls never move and items never touch each other on purpose.
    s.SetLayersCollide(7, 7, false);
    s.SetLayersCollide(8, 8, false);
    return s;
}

namespace {

using nlohmann::json;

// Takes a layer as a number from 0 to 31 or as a name, and gives -1 for anything else. An empty
// name is refused, because it would match the first unused slot.
int LayerIndex(const PhysicsSettings& s, const json& v) {
    if (v.is_number_integer()) {
        int i = v.get<int>();
        return i >= 0 && i < 32 ? i : -1;
    }
    if (v.is_string()) {
        const std::string n = v.get<std::string>();
        if (n.empty()) return -1;
        for (int i = 0; i < 32; ++i)
            if (s.layerNames[static_cast<size_t>(i)] == n) return i;
    }
    return -1;
}

// Returns false so a reader can report and fail in one statement. A null `error` drops the
// message, not the failure.
bool Fail(std::string* error, const std::string& where, const std::string& what) {
    if (error) *error = where + ": " + what;
    return false;
}

// An absent key counts as success and leaves `out` at the default it came in with.
bool ReadBool(const json& doc, const char* key, bool& out, const std::string& where, std::string* error) {
    if (!doc.contains(key)) return true;
    if (!doc[key].is_boolean()) return Fail(error, where, std::string("\"") + key + "\" must be true or false");
    out = doc[key].get<bool>();
    return true;
}

// Same contract as ReadBool. A value written as 8.0 is refused, since JSON numbers with a fraction
// part are not integers here.
bool ReadIterations(const json& doc, const char* key, int& out, const std::string& where, std::string* error) {
    if (!doc.contains(key)) return true;
    if (!doc[key].is_number_integer() || doc[key].get<int>() < 1 || doc[key].get<int>() > 100)
        return Fail(error, where, std::string("\"") + key + "\" must be a whole number from 1 to 100");
    out = doc[key].get<int>();
    return true;
}

}  // namespace

std::optional<PhysicsSettings> ParsePhysicsSettings(const std::string& text, const std::string& where,
                                                    std::string* error) {
    // With exceptions switched off, bad text comes back as a discarded value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Fail(error, where, "not valid JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        Fail(error, where, "the settings must be a JSON object");
        return std::nullopt;
    }
    PhysicsSettings s = DefaultPhysicsSettings();
    if (doc.contains("gravity")) {
        const json& g = doc["gravity"];
        if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number() ||
            !std::isfinite(g[0].get<double>()) || !std::isfinite(g[1].get<double>())) {
            Fail(error, where, "\"gravity\" must be [x, y]");
            return std::nullopt;
        }
        s.gravity = {g[0].get<float>(), g[1].get<float>()};
    }
    if (!ReadIterations(doc, "velocityIterations", s.velocityIterations, where, error) ||
        !ReadIterations(doc, "positionIterations", s.positionIterations, where, error) ||
        !ReadBool(doc, "queriesHitTriggers", s.queriesHitTriggers, where, error) ||
        !ReadBool(doc, "queriesStartInColliders", s.queriesStartInColliders, where, error) ||
        !ReadBool(doc, "autoSyncTransforms", s.autoSyncTransforms, where, error))
        return std::nullopt;
    if (doc.contains("layers")) {
        const json& l = doc["layers"];
        if (!l.is_array() || l.size() > 32) {
            Fail(error, where, "\"layers\" must be a list of at most 32 names");
            return std::nullopt;
        }
        // A given list replaces the whole set: with three entries, slots 3 to 31 become empty and
        // do not keep default names.
        s.layerNames.fill("");
        for (size_t i = 0; i < l.size(); ++i) {
            if (!l[i].is_string()) {
                Fail(error, where, "layer " + std::to_string(i) + " must be a name (\"\" when unused)");
                return std::nullopt;
            }
            std::string n = l[i].get<std::string>();
            for (size_t k = 0; k < i && !n.empty(); ++k) {
                if (s.layerNames[k] == n) {
                    Fail(error, where, "layer name \"" + n + "\" is used twice");
                    return std::nullopt;
                }
            }
            s.layerNames[i] = n;
        }
    }
    if (doc.contains("ignoreCollisions")) {
        const json& ig = doc["ignoreCollisions"];
        if (!ig.is_array()) {
            Fail(error, where, "\"ignoreCollisions\" must be a list of [layer, layer] pairs");
            return std::nullopt;
        }
        // A given list also replaces the default exclusions, so an empty one lets layers 7 and 8
        // collide with themselves again.
        s.collisionMatrix.fill(0xffffffffu);
        for (size_t i = 0; i < ig.size(); ++i) {
            const json& p = ig[i];
            if (!p.is_array() || p.size() != 2) {
                Fail(error, where, "\"ignoreCollisions\" entry " + std::to_string(i) + " must be [layer, layer]");
                return std::nullopt;
            }
            int a = LayerIndex(s, p[0]), b = LayerIndex(s, p[1]);
            if (a < 0 || b < 0) {
                Fail(error, where,
                     "\"ignoreCollisions\" entry " + std::to_string(i) + " names an unknown layer: " + p.dump());
                return std::nullopt;
            }
            s.SetLayersCollide(a, b, false);
        }
    }
    return s;
}

std::optional<PhysicsSettings> LoadPhysicsSettings(const std::string& path, std::string* error) {
    std::string text;
    if (!ReadFileText(path, text)) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    return ParsePhysicsSettings(text, path, error);
}

}  // namespace engine
