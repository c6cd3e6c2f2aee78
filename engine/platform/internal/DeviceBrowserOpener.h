#pragma once
// The page's opener: the link in a new browser tab, cut off from the game's page.
// Only http and https links: a javascript: or data: link from a server's answer
// would run inside the game's page.
#include "engine/platform/DeviceUrlOpener.h"

namespace engine {

class DeviceBrowserOpener : public DeviceUrlOpener {
public:
    bool Open(const std::string& url, std::string* error) override;
};

}  // namespace engine
