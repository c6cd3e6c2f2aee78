#pragma once
// Finds and reads the motion module's data files (animation sets, skeletons) and
// caches what was parsed, so a menu shown ten times reads its file once.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class MotionAssets {
public:
    // Reads `path` as given, else as a resource path under the assets folder with each
    // of `extensions` tried in turn. False with a message naming what was tried.
    static bool ReadText(const std::string& path, const std::vector<std::string>& extensions, std::string& text,
                         std::string& resolved, std::string* error);
    // The folder of a resolved file, for paths inside it ("parts/eye.svg").
    static std::string FolderOf(const std::string& resolvedPath);
    // The assets folder, as engine::Resources finds it, unless SetAssetsRoot chose another.
    static std::string AssetsRoot();
    static void SetAssetsRoot(std::string root);
};

}  // namespace engine
