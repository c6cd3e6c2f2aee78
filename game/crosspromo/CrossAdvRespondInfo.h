/*
 * Holds the info part of a campaign answer as two strings.
 */
#pragma once
#include <string>

namespace game {

struct CrossAdvRespondInfo {
    std::string bundle;
    std::string platform;

    std::string ToString() const;
};

}  // namespace game
