// Links and reachability in the page: the browser's own.
#include "engine/platform/internal/DeviceBrowserOpener.h"
#include "engine/platform/internal/PlatformDefaults.h"
#include "engine/platform/internal/WebPage.h"

namespace engine {

std::unique_ptr<DeviceUrlOpener> MakeDefaultUrlOpener() { return std::make_unique<DeviceBrowserOpener>(); }

bool PlatformNetworkCheck() { return snout_online() != 0; }

bool DeviceBrowserOpener::Open(const std::string& url, std::string* error) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        if (error) *error = "the browser opens only http and https links";
        return false;
    }
    // Zero from the page means no tab was opened; the caller gets false and, if it passed `error`,
    // the reason.
    if (!snout_open_tab(url.c_str())) {
        if (error) *error = "the browser blocked the new tab";
        return false;
    }
    return true;
}

}  // namespace engine
