/*
 * Finds, loads and caches files by resource path and C++ type. A load that is not cached checks
 * the path, locates a file under the root by trying the type's extensions, runs the matching
 * loader and stores the result, good or bad. Root, loaders and cache live in one State behind a
 * mutex. Built-in loaders are registered on the first lookup or load, and changing the root
 * empties the cache.
 */
#include "engine/assets/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>
#include <unordered_map>

#include "engine/assets/TextAsset.h"
#include "engine/assets/internal/JsonAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/FileText.h"
#include "engine/core/ProcessState.h"

namespace engine {

void RegisterPrefabLoader();  // Prefab.cpp

namespace {

struct Loader {
    std::string extension;
    std::function<std::shared_ptr<void>(const ResourceFile&, std::string&)> fn;
};

struct CacheEntry {
    std::shared_ptr<void> value;
    std::string error;  // set when the load failed; remembered so it is logged once
};

struct State {
    // Recursive because LoadErased keeps it locked while calling LocateErased and Root, which lock
    // it again, and while running a loader, which may load further resources on the same thread.
    std::recursive_mutex mutex;
    std::filesystem::path root;
    bool rootResolved = false;
    std::unordered_map<std::type_index, std::vector<Loader>> loaders;
    // The type is part of the key, so one .json file can be held both as TextAsset and as
    // JsonAsset.
    std::map<std::pair<std::string, std::type_index>, CacheEntry> cache;
};

State& S() {
    static State s;
    return s;
}

// For a program at /opt/app/bin/game this looks at /opt/app/bin/assets, then
// /opt/app/share/snoutline/assets. The environment variable and the working-folder fallback are
// returned without checking that the folder exists; a missing one shows up later as files not
// found.
std::filesystem::path DefaultRoot() {
    if (const char* env = std::getenv("SNOUT_ASSETS"); env && *env) return std::filesystem::absolute(env);
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Beside the program (the build tree), or where `cmake --install` puts it.
        std::filesystem::path beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside;
        std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "snoutline" / "assets";
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return std::filesystem::current_path(ec) / "assets";
}

void RegisterBuiltInLoaders() {
    Resources::RegisterLoader<TextAsset>({".txt", ".json", ".csv", ".md", ".xml", ".svg"},
                                         [](const ResourceFile& f, std::string& err) -> std::shared_ptr<TextAsset> {
                                             auto t = std::make_shared<TextAsset>();
                                             t->path = f.path;
                                             if (!f.ReadText(t->text, err)) return nullptr;
                                             return t;
                                         });
    Resources::RegisterLoader<JsonAsset>({".json"},
                                         [](const ResourceFile& f, std::string& err) -> std::shared_ptr<JsonAsset> {
                                             std::string text;
                                             if (!f.ReadText(text, err)) return nullptr;
                                             auto j = std::make_shared<JsonAsset>();
                                             j->path = f.path;
                                             if (!ParseJson(text, j->json, err)) return nullptr;
                                             return j;
                                         });
    RegisterPrefabLoader();
}

void EnsureBuiltInLoaders() {
    // Registering needs the State mutex, so callers run this before locking it; a nested load
    // under the lock finds the work already done.
    static std::once_flag once;
    std::call_once(once, RegisterBuiltInLoaders);
}

std::string TypeLabel(std::type_index type) {
    std::string n = FieldConverters::DisplayName(type);
    if (auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
    return n;
}

}  // namespace

bool ResourceFile::ReadText(std::string& out, std::string& error) const {
    std::string why;
    if (ReadFileText(file, out, &why)) return true;
    error = why + " " + file.string();
    return false;
}

void Resources::SetRoot(const std::filesystem::path& root) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Made absolute now, so a later change of working folder does not move the root. An empty path
    // clears rootResolved instead, and the next Root call works out the default again.
    s.root = root.empty() ? root : std::filesystem::absolute(root);
    s.rootResolved = !root.empty();
    s.cache.clear();
}

std::filesystem::path Resources::Root() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.rootResolved) {
        s.root = DefaultRoot();
        s.rootResolved = true;
    }
    return s.root;
}

void Resources::RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto& list = s.loaders[type];
    for (auto& ext : extensions) {
        bool replaced = false;
        // A replaced loader keeps its place in the list, because that order decides which
        // extension is tried first.
        for (auto& l : list)
            if (l.extension == ext) l.fn = loader, replaced = true;
        if (!replaced) list.push_back({ext, loader});
    }
}

bool Resources::HasLoaderFor(std::type_index type) {
    EnsureBuiltInLoaders();
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.loaders.find(type);
    return it != s.loaders.end() && !it->second.empty();
}

std::string Resources::CheckPath(const std::string& path) {
    if (path.empty()) return "empty resource path";
    if (path.front() == '/') return "resource path '" + path + "' is absolute";
    if (path.find('\\') != std::string::npos) return "resource path '" + path + "' contains a backslash";
    if (path.find('\0') != std::string::npos) return "resource path contains a NUL byte";
    size_t start = 0;
    // The <= catches a trailing slash: for "UI/" start becomes 3, equal to the size, and the last
    // part is empty. For "UI" start also becomes 3, past the size of 2, and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part.empty()) return "resource path '" + path + "' has an empty part";
        if (part == "." || part == "..") return "resource path '" + path + "' leaves its folder";
        start = end + 1;
    }
    return {};
}

std::filesystem::path Resources::LocateErased(std::type_index type, const std::string& path) {
    EnsureBuiltInLoaders();
    if (!CheckPath(path).empty()) return {};
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.loaders.find(type);
    if (it == s.loaders.end()) return {};
    std::filesystem::path root = Root();
    std::error_code ec;
    // A path that already names one of the type's extensions is taken as it is.
    for (auto& l : it->second) {
        // The path must be longer than the extension, so ".json" alone does not match here. When
        // no such file exists, the second loop still tries adding extensions.
        if (path.size() > l.extension.size() &&
            path.compare(path.size() - l.extension.size(), l.extension.size(), l.extension) == 0) {
            std::filesystem::path f = root / path;
            if (std::filesystem::is_regular_file(f, ec)) return f;
        }
    }
    for (auto& l : it->second) {
        std::filesystem::path f = root / (path + l.extension);
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return {};
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path, std::string* error) {
    EnsureBuiltInLoaders();
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto key = std::make_pair(path, type);
    // Looked up before CheckPath and the loader search, so a value put in by AddErased is returned
    // even with no file or loader for it. A remembered failure returns null and its stored reason
    // without logging again.
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        if (error) *error = it->second.error;
        return it->second.value;
    }
    std::string why = CheckPath(path);
    std::shared_ptr<void> value;
    if (why.empty()) {
        auto loaders = s.loaders.find(type);
        if (loaders == s.loaders.end() || loaders->second.empty()) {
            why = "no loader for " + TypeLabel(type) + " resources";
        } else {
            std::filesystem::path file = LocateErased(type, path);
            if (file.empty()) {
                std::string exts;
                for (auto& l : loaders->second) exts += (exts.empty() ? "" : ", ") + l.extension;
                why = "no file for it under " + Root().string() + " (tried " + exts + ")";
            } else {
                ResourceFile rf{path, file, file.extension().string()};
                // LocateErased returns only the file, so its loader is found again by the ending.
                // rf.extension then takes the registered text, since extension() gives just the
                // last part: ".json" for a loader registered as ".map.json".
                for (auto& l : loaders->second) {
                    if (file.string().size() >= l.extension.size() &&
                        file.string().compare(file.string().size() - l.extension.size(), l.extension.size(),
                                              l.extension) == 0) {
                        rf.extension = l.extension;
                        // A std::exception from a loader becomes an ordinary failed load, with its
                        // message as the reason to log and cache.
                        try {
                            value = l.fn(rf, why);
                        } catch (const std::exception& e) {
                            value = nullptr;
                            why = e.what();
                        }
                        if (!value && why.empty()) why = "the loader returned nothing";
                        break;
                    }
                }
            }
        }
    }
    if (!value) {
        Debug::LogFault("Resources: cannot load " + TypeLabel(type) + " '" + path + "': " + why);
    }
    // Failures and bad paths are stored too. On success the reason is emptied, even if the loader
    // wrote to it.
    CacheEntry& e = s.cache[key];
    e.value = value;
    e.error = value ? std::string() : why;
    if (error) *error = e.error;
    return value;
}

void Resources::AddErased(std::type_index type, const std::string& path, std::shared_ptr<void> value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cache[std::make_pair(path, type)] = CacheEntry{std::move(value), {}};
}

std::vector<std::string> Resources::List(const std::string& folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    if (!folder.empty() && !CheckPath(folder).empty()) return out;
    std::filesystem::path dir = folder.empty() ? Root() : Root() / folder;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty list; an error while advancing
    // ends the loop with the names found so far.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        std::string ext = it->path().extension().string();
        if (!extensions.empty()) {
            bool match = false;
            for (auto& e : extensions) {
                // The first listed extension that fits decides how much is cut: "x.map.json"
                // becomes "x" if ".map.json" is listed before ".json", otherwise "x.map".
                if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
                    ext = e;
                    match = true;
                    break;
                }
            }
            if (!match) continue;
        }
        std::string stem = name.substr(0, name.size() - ext.size());
        out.push_back(folder.empty() ? stem : folder + "/" + stem);
    }
    // Directory order is unspecified and unique drops only neighbouring repeats, so sorting comes
    // first. "a.txt" and "a.json" both give "a", which is kept once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Resources::Unload(const std::string& path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    for (auto it = s.cache.begin(); it != s.cache.end();) {
        // The key's type is ignored, so the path is dropped for every type it was loaded as.
        // Objects still held elsewhere stay alive through their shared_ptr.
        if (it->first.first == path)
            it = s.cache.erase(it);
        else
            ++it;
    }
}

void Resources::Clear() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
}

std::shared_ptr<void> FieldConverters::LoadAsset(std::type_index type, const std::string& path, std::string& error) {
    return Resources::LoadErased(type, path, &error);
}

std::string FieldConverters::AssetPath(const void* asset) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Searches the whole cache by address, so an asset is no longer found after Unload, Clear or
    // SetRoot drops its entry. If it is stored under two paths, the one that sorts first is
    // returned.
    for (auto& [key, entry] : s.cache)
        if (entry.value.get() == asset) return key.first;
    return {};
}

}  // namespace engine

namespace {
// This constant exists so that Own is called during static initialisation. The callback makes the
// root unresolved again and empties the cache, while registered loaders stay.
[[maybe_unused]] const bool kResourcesOwned =
    engine::ProcessState::Own("resource root", [] { engine::Resources::SetRoot({}); });
}  // namespace
