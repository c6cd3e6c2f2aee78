#include "engine/platform/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/Connectivity.h"
#include "engine/core/Debug.h"
#include "engine/platform/internal/DeviceXdgOpener.h"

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

bool Device::PlatformNetworkUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

void Device::InstallNetworkProbe() { Connectivity::SetProbe(&Device::PlatformNetworkUp); }

bool Device::IsNetworkReachable() { return Connectivity::IsReachable(); }

bool Device::OpenUrl(const std::string& url) {
    if (url.empty() || url[0] == '-') {
        Debug::LogWarning("Refusing to open the link \"" + url + "\"");
        return false;
    }
    if (!OpenerSlot()) OpenerSlot() = std::make_unique<DeviceXdgOpener>();
    std::string error;
    if (!OpenerSlot()->Open(url, &error)) {
        Debug::LogWarning("Could not open " + url + ": " + error);
        return false;
    }
    return true;
}

std::unique_ptr<DeviceUrlOpener> Device::UseUrlOpener(std::unique_ptr<DeviceUrlOpener> opener) {
    auto previous = std::move(OpenerSlot());
    OpenerSlot() = std::move(opener);
    return previous;
}

const std::string& Device::ApplicationIdentifier() { return AppId(); }
void Device::SetApplicationIdentifier(std::string id) { AppId() = std::move(id); }
const std::string& Device::ApplicationVersion() { return AppVersion(); }
void Device::SetApplicationVersion(std::string version) { AppVersion() = std::move(version); }

}  // namespace engine
