#pragma once
// The null opener: remembers the links it was asked to open (headless runs, tests).
#include <string>
#include <vector>

#include "engine/platform/DeviceUrlOpener.h"

namespace engine {

class DeviceNullOpener : public DeviceUrlOpener {
public:
    bool Open(const std::string& url, std::string*) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace engine
