#pragma once
// What a resource loader is handed: the resource path asked for and the file found.
#include <filesystem>
#include <string>

namespace engine {

struct ResourceFile {
    std::string path;            // "UI/WinMenu"
    std::filesystem::path file;  // <root>/UI/WinMenu.json
    std::string extension;       // ".json"

    // The whole file; false with a reason.
    bool ReadText(std::string& out, std::string& error) const;
};

}  // namespace engine
