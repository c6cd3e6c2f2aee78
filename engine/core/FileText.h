#pragma once
// A whole file as text, or a failure: the one reader behind resource files, scripts,
// settings and the other files the engine and the game read at once.
#include <filesystem>
#include <string>

namespace engine {

// False when `file` is not a regular file that can be opened ("cannot open") or read
// to its end ("cannot read"); `why` gets that word, the caller says what the file was.
bool ReadFileText(const std::filesystem::path& file, std::string& out, std::string* why = nullptr);

}  // namespace engine
