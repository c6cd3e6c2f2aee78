/*
 * Turns a list of prefab paths into a scene entry whose two callbacks share one list of loaded
 * prefabs: prepare fills it, and build instantiates from it and empties it.
 */
#include "engine/assets/PrefabScene.h"

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"

namespace engine {

SceneEntry PrefabScene(const std::string& path, const std::string& name) {
    return PrefabScene(std::vector<std::string>{path}, name);
}

SceneEntry PrefabScene(const std::vector<std::string>& roots, const std::string& name) {
    SceneEntry e;
    e.name = name;
    if (e.name.empty() && !roots.empty()) {
        const std::string& first = roots.front();
        auto slash = first.rfind('/');
        e.name = slash == std::string::npos ? first : first.substr(slash + 1);
    }
    // Prepared prefabs are held until the build, so a cache clear in between is harmless.
    auto held = std::make_shared<std::vector<std::shared_ptr<Prefab>>>();
    e.prepare = [roots, held] {
        held->clear();
        for (auto& r : roots) held->push_back(Resources::Load<Prefab>(r));
    };
    e.build = [roots, held] {
        // The sizes differ when prepare has not run since the last build, so build loads for
        // itself. A failed load keeps a null slot and does not trigger this.
        if (held->size() != roots.size()) {
            held->clear();
            for (auto& r : roots) held->push_back(Resources::Load<Prefab>(r));
        }
        for (auto& p : *held)
            if (p) p->Instantiate();
        held->clear();
    };
    return e;
}

}  // namespace engine
