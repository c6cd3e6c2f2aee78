#pragma once
// Where downloaded campaign media are written: "PlexaCrossAdv/Image/" and
// "PlexaCrossAdv/Video/" under the data folder, a file per media URL named after the
// URL's last segment. The server chooses those names, so each is reduced to a safe
// form (no separators or "..", no control characters, a bounded length; a query
// string stays, made safe) and the final path is checked to lie inside its folder.
#include <filesystem>
#include <string>

namespace game {

class CrossAdvCache {
public:
    enum class Kind { Image, Video };

    // The folder for `kind` under `dataDir`.
    static std::filesystem::path Folder(const std::filesystem::path& dataDir, Kind kind);
    // The part of `url` after its last "/", made safe as a file name.
    static std::string SafeFileName(const std::string& url);
    // Folder(kind) / SafeFileName(url); empty when the result would leave the folder.
    static std::filesystem::path PathFor(const std::filesystem::path& dataDir, Kind kind, const std::string& url);
    // Writes `bytes` to `path`, replacing the file; false with the reason.
    static bool Write(const std::filesystem::path& path, const void* bytes, size_t size, std::string* error);
};

}  // namespace game
