/*
 * Turns a media URL into a file path inside the cache and writes the bytes there. PathFor joins
 * Folder and SafeFileName and checks the result with Inside; a refused path is empty, which Write
 * reports as an error.
 */
#include "game/crosspromo/CrossAdvCache.h"

#include <cstdio>
#include <functional>

namespace game {
namespace {

constexpr size_t kMaxName = 120;

// weakly_canonical resolves links and ".." and accepts a file that does not exist yet. The file
// must lie directly in the folder, and a path that cannot be resolved counts as outside.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code ec;
    auto base = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    auto full = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    return full.parent_path() == base;
}

}  // namespace

std::filesystem::path CrossAdvCache::Folder(const std::filesystem::path& dataDir, Kind kind) {
    return dataDir / "PlexaCrossAdv" / (kind == Kind::Image ? "Image" : "Video");
}

std::string CrossAdvCache::SafeFileName(const std::string& url) {
    size_t slash = url.find_last_of('/');
    std::string raw = slash == std::string::npos ? url : url.substr(slash + 1);
    std::string name;
    name.reserve(raw.size());
    for (unsigned char c : raw) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                  c == '_' || c == '?' || c == '=' || c == '&' || c == '%' || c == '+' || c == ',';
        name.push_back(ok ? char(c) : '_');
    }
    // ".." anywhere, and a leading dot (hidden files, "." itself), become underscores.
    for (size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at)) name.replace(at, 2, "__");
    if (!name.empty() && name[0] == '.') name[0] = '_';
    if (name.empty()) name = "_";
    if (name.size() > kMaxName) {
        // Keep long names apart from each other: a prefix and a hash of the whole.
        char tag[24];
        // The tag is "~" and 16 hex digits, 17 characters, so 103 of the name plus 17 make 120.
        // The hash covers the raw name, before characters were replaced.
        std::snprintf(tag, sizeof tag, "~%016zx", std::hash<std::string>{}(raw));
        name = name.substr(0, kMaxName - 17) + tag;
    }
    return name;
}

std::filesystem::path CrossAdvCache::PathFor(const std::filesystem::path& dataDir, Kind kind, const std::string& url) {
    auto folder = Folder(dataDir, kind);
    auto path = folder / SafeFileName(url);
    if (!Inside(folder, path)) return {};
    return path;
}

bool CrossAdvCache::Write(const std::filesystem::path& path, const void* bytes, size_t size, std::string* error) {
    if (path.empty()) {
        if (error) *error = "no safe cache path";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    // An empty body makes an empty file without touching `bytes`.
    bool ok = size == 0 || std::fwrite(bytes, 1, size, f) == size;
    // fclose stands first so the file is closed even after a failed write; buffered data may fail
    // only here.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok && error) *error = "cannot write " + path.string() + " (disk full?)";
    return ok;
}

}  // namespace game
