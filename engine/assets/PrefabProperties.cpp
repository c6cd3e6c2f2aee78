/*
 * Keeps a process-wide table of named setters, keyed by component type, with one mutex guarding
 * both adding and searching.
 */
#include "engine/assets/PrefabProperties.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::unordered_map<std::type_index, std::vector<PrefabProperty>>& PropertyTable() {
    static std::unordered_map<std::type_index, std::vector<PrefabProperty>> t;
    return t;
}
}  // namespace

void PrefabProperties::Add(std::type_index component, PrefabProperty property) {
    std::lock_guard lock(g_mutex);
    auto& list = PropertyTable()[component];
    for (auto& p : list)
        if (p.name == property.name) {
            // A second registration under the same name replaces the first, so names stay unique
            // per type.
            p = std::move(property);
            return;
        }
    list.push_back(std::move(property));
}

const PrefabProperty* PrefabProperties::Find(const TypeInfo& type, const std::string& name) {
    std::lock_guard lock(g_mutex);
    auto& t = PropertyTable();
    // Walking from the type towards its bases lets a derived class's property hide a base's one of
    // the same name.
    for (const TypeInfo* ti = &type; ti; ti = ti->base) {
        auto it = t.find(ti->type);
        if (it == t.end()) continue;
        for (auto& p : it->second)
            if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace engine
