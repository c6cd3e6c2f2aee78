#pragma once
// Opens a link with whatever the platform uses for links (a browser, a store app).
#include <string>

namespace engine {

class DeviceUrlOpener {
public:
    virtual ~DeviceUrlOpener() = default;
    // False with a reason when the link could not be handed over.
    virtual bool Open(const std::string& url, std::string* error) = 0;
};

}  // namespace engine
