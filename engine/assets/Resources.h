#pragma once
// Authored content by resource path: "Levels/Level7", "UI/WinMenu", "BG/3". A path has
// no extension; each asset type registers the extensions it loads from, tried in
// order. Loads are cached per type and path; a missing or broken resource yields null
// ("none") with one log line, never a crash, and is remembered until Unload/Clear.
//
//   Resources::RegisterLoader<Sprite>({".svg", ".png"}, [](const ResourceFile& f, std::string& err) {
//       return LoadSprite(f.file, err);   // null + err on failure
//   });
//   std::shared_ptr<Sprite> bg = Resources::Load<Sprite>("BG/3");
//
// The root is, in order: SetRoot (the app's --assets), $SNOUT_ASSETS, assets/ next to
// the executable, assets/ in the working folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/ResourceFile.h"

namespace engine {

template <class T>
using ResourceLoader = std::function<std::shared_ptr<T>(const ResourceFile& file, std::string& error)>;

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // Adds (or replaces, per extension) the loader of T. Also lets prefab fields of
    // type std::shared_ptr<T> name a resource path.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, ResourceLoader<T> loader);
    template <class T>
    static bool HasLoader() {
        return HasLoaderFor(typeid(T));
    }

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, nullptr));
    }
    // The same with the reason for a null result.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path, std::string& error) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, &error));
    }
    // Puts a value in the cache under `path`, as if loaded (tests, generated content).
    template <class T>
    static void Add(const std::string& path, std::shared_ptr<T> value) {
        AddErased(typeid(T), path, std::static_pointer_cast<void>(std::move(value)));
    }
    // The file `path` resolves to for T; empty when there is none.
    template <class T>
    static std::filesystem::path Locate(const std::string& path) {
        return LocateErased(typeid(T), path);
    }

    // Resource paths (without extension) of the files directly inside `folder` whose
    // extension is one of `extensions` (all files when empty), sorted.
    static std::vector<std::string> List(const std::string& folder, const std::vector<std::string>& extensions = {});
    // Checks a path: relative, no "..", no empty part, no backslash. Empty when fine.
    static std::string CheckPath(const std::string& path);

    // Forgets cached loads (and remembered failures) of one path, or of everything.
    static void Unload(const std::string& path);
    static void Clear();

private:
    friend class FieldConverters;
    using ErasedLoader = std::function<std::shared_ptr<void>(const ResourceFile&, std::string&)>;
    static void RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader);
    static bool HasLoaderFor(std::type_index type);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path, std::string* error);
    static void AddErased(std::type_index type, const std::string& path, std::shared_ptr<void> value);
    static std::filesystem::path LocateErased(std::type_index type, const std::string& path);
};

}  // namespace engine

#include "engine/assets/FieldConverters.h"

namespace engine {
template <class T>
void Resources::RegisterLoader(std::vector<std::string> extensions, ResourceLoader<T> loader) {
    RegisterErased(typeid(T), std::move(extensions),
                   [fn = std::move(loader)](const ResourceFile& f, std::string& err) -> std::shared_ptr<void> {
                       return std::static_pointer_cast<void>(fn(f, err));
                   });
    FieldConverters::RegisterAsset<T>();
}
}  // namespace engine
