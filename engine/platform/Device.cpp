/*
 * Joins the game to the platform's network check and link opener, and keeps the application's id
 * and version. Reachability questions go to Connectivity, which has PlatformNetworkUp to ask once
 * InstallNetworkProbe has registered it. The opener, id and version sit in function-local statics,
 * built on first use.
 */
#include "engine/platform/Device.h"

#include "engine/core/Connectivity.h"
#include "engine/core/Debug.h"
#include "engine/platform/internal/PlatformDefaults.h"

namespace engine {

namespace {
std::unique_ptr<DeviceUrlOpener>& OpenerSlot() {
    static std::unique_ptr<DeviceUrlOpener> opener;
    return opener;
}
std::string& AppId() {
    static std::string id;
    return id;
}
std::string& AppVersion() {
    static std::string v;
    return v;
}
}  // namespace

bool Device::PlatformNetworkUp() { return PlatformNetworkCheck(); }

void Device::InstallNetworkProbe() { Connectivity::SetProbe(&Device::PlatformNetworkUp); }

bool Device::IsNetworkReachable() { return Connectivity::IsReachable(); }

bool Device::OpenUrl(const std::string& url) {
    if (url.empty() || url[0] == '-') {
        Debug::LogWarning("Refusing to open the link \"" + url + "\"");
        return false;
    }
    // Made on the first link that needs it, and again after UseUrlOpener was given null.
    if (!OpenerSlot()) OpenerSlot() = MakeDefaultUrlOpener();
    std::string error;
    if (!OpenerSlot()->Open(url, &error)) {
        Debug::LogWarning("Could not open " + url + ": " + error);
        return false;
    }
    return true;
}

std::unique_ptr<DeviceUrlOpener> Device::UseUrlOpener(std::unique_ptr<DeviceUrlOpener> opener) {
    // The caller now owns the old opener; it is null when none was installed and no link has
    // needed the default yet.
    auto previous = std::move(OpenerSlot());
    OpenerSlot() = std::move(opener);
    return previous;
}

const std::string& Device::ApplicationIdentifier() { return AppId(); }
void Device::SetApplicationIdentifier(std::string id) { AppId() = std::move(id); }
const std::string& Device::ApplicationVersion() { return AppVersion(); }
void Device::SetApplicationVersion(std::string version) { AppVersion() = std::move(version); }

}  // namespace engine
