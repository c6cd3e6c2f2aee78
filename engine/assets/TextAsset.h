#pragma once
// A text file by resource path (.txt, .json, .csv, .md, .xml, .svg), e.g. the
// built-in level map.
#include <string>

namespace engine {

struct TextAsset {
    std::string path;
    std::string text;
};

}  // namespace engine
