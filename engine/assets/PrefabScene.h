#pragma once
// A scene made of prefabs, for SceneManager::Register: prepare loads (and checks) the
// prefabs, build instantiates each at the root of the new scene. A prefab that does
// not load is logged and skipped; the rest of the scene still builds.
//
//   engine.Scenes().Register(1, PrefabScene("Scenes/Game"));
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// `name` defaults to the last part of the first path ("Scenes/Game" → "Game").
SceneEntry PrefabScene(const std::string& path, const std::string& name = {});
SceneEntry PrefabScene(const std::vector<std::string>& roots, const std::string& name = {});

}  // namespace engine
