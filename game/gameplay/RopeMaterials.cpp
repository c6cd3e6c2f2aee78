/*
 * Turns material names into materials for drawing the nose. RegisterLoader teaches the resource
 * system to read JSON materials through FromJson, and Resolve loads each name that way or
 * substitutes a plain one. FromJson is strict and rejects a bad value or unknown member with a
 * reason. Register the loader before calling Resolve, or every name gets the substitute.
 */
#include "game/gameplay/RopeMaterials.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonParse.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"

namespace game {

namespace {
// Writes to out only after the whole value has passed, so a failed read leaves the caller's colour
// unchanged.
bool ReadColor(const nlohmann::json& j, engine::Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Seven or nine characters leave an even number of digits after the '#', so each step
        // below reads a full pair.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {1, 1, 1, 1};
        // For "#ff8000", i runs 0, 2, 4 and reads ff, 80 and 00, giving about 1, 0.5 and 0. The
        // alpha in c[3] keeps its preset 1.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            const std::string byte = s.substr(i + 1, 2);
            // Checked first because std::stoi throws on text without digits and would accept a
            // sign or a leading space.
            if (byte.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
            c[i / 2] = static_cast<float>(std::stoi(byte, nullptr, 16)) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
            // Written as a negated range test so that a NaN would fail it too.
            if (!(c[i] >= 0 && c[i] <= 1)) return false;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<engine::Material> RopeMaterials::FromJson(const std::string& text, const std::string& name,
                                                          std::string& error) {
    nlohmann::json doc;
    if (std::string why; !engine::ParseJson(text, doc, why)) {
        error = "not valid JSON (" + why + ")";
        return nullptr;
    }
    if (!doc.is_object()) {
        error = "a material must be a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    // A member that is absent keeps the Material default, so an empty object is valid. Any other
    // key is an error, which brings a misspelling such as "colour" to light.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "color") {
            if (!ReadColor(it.value(), m->color)) {
                error = "\"color\" must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1";
                return nullptr;
            }
        } else if (it.key() == "tiling") {
            const auto& t = it.value();
            if (!t.is_array() || t.size() != 2 || !t[0].is_number() || !t[1].is_number()) {
                error = "\"tiling\" must be [x, y]";
                return nullptr;
            }
            m->tiling = {t[0].get<float>(), t[1].get<float>()};
        } else {
            error = "unknown member \"" + it.key() + "\"";
            return nullptr;
        }
    }
    return m;
}

void RopeMaterials::RegisterLoader() {
    // An existing loader is kept, so a second call changes nothing.
    if (engine::Resources::HasLoader<engine::Material>()) return;
    engine::Resources::RegisterLoader<engine::Material>(
        {".json"}, [](const engine::ResourceFile& f, std::string& err) -> std::shared_ptr<engine::Material> {
            std::string text;
            if (!f.ReadText(text, err)) return nullptr;
            std::string why;
            auto m = FromJson(text, f.path, why);
            // FromJson knows only the reason, so the file name is put in front here. A failed read
            // returns earlier with the message ReadText left in err.
            if (!m) err = f.file.string() + ": " + why;
            return m;
        });
}

std::vector<std::shared_ptr<engine::Material>> RopeMaterials::Resolve(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<engine::Material>> out;
    out.reserve(names.size());
    for (const std::string& n : names) {
        std::shared_ptr<engine::Material> m;
        if (engine::Resources::HasLoader<engine::Material>()) m = engine::Resources::Load<engine::Material>(n);
        // One entry is added per name whatever happens, so result i belongs to names[i]. The
        // substitute carries the requested name.
        out.push_back(m ? m : engine::Material::Make(engine::Color::White(), nullptr, n));
    }
    return out;
}

}  // namespace game
