#pragma once
// The desktop opener: runs xdg-open with the link as its one argument, by fork and
// execvp (never through a shell, so the link's characters cannot become commands).
#include "engine/platform/DeviceUrlOpener.h"

namespace engine {

class DeviceXdgOpener : public DeviceUrlOpener {
public:
    explicit DeviceXdgOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(const std::string& url, std::string* error) override;

private:
    std::string program_;
};

}  // namespace engine
