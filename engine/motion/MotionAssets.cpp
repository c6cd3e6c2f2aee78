/*
 * Finds and reads the text files of motion assets. ReadText builds a list of candidate paths from
 * the given path, the assets root and the extensions, and the first readable one wins; the path it
 * reports can go to FolderOf to locate neighbouring files.
 */
#include "engine/motion/internal/MotionAssets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/FileText.h"

namespace engine {
namespace {
std::string& RootOverride() {
    static std::string root;
    return root;
}

bool ReadFile(const std::filesystem::path& p, std::string& out) { return ReadFileText(p, out); }
}  // namespace

std::string MotionAssets::AssetsRoot() {
    if (!RootOverride().empty()) return RootOverride();
    // The same folder every other resource comes from (--assets, $SNOUT_ASSETS, ...).
    return Resources::Root().string();
}

// An empty root removes the override, and AssetsRoot goes back to the Resources folder.
void MotionAssets::SetAssetsRoot(std::string root) { RootOverride() = std::move(root); }

bool MotionAssets::ReadText(const std::string& path, const std::vector<std::string>& extensions, std::string& text,
                            std::string& resolved, std::string* error) {
    std::vector<std::filesystem::path> tried;
    tried.emplace_back(path);
    std::filesystem::path root(AssetsRoot());
    // Order decides which file wins: "hero" with {".json"} tries "hero", then root/hero.json, then
    // root/hero. An absolute path replaces the root when joined.
    for (const auto& ext : extensions) tried.push_back(root / (path + ext));
    tried.push_back(root / path);
    for (const auto& p : tried) {
        if (ReadFile(p, text)) {
            resolved = p.string();
            return true;
        }
    }
    if (error) {
        std::string list;
        for (const auto& p : tried) list += (list.empty() ? "" : ", ") + p.string();
        *error = "'" + path + "' not found (tried " + list + ")";
    }
    return false;
}

std::string MotionAssets::FolderOf(const std::string& resolvedPath) {
    return std::filesystem::path(resolvedPath).parent_path().string();
}

}  // namespace engine
