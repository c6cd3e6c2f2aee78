#pragma once
// Device queries: network reachability, opening links, the application's identity.
#include <memory>
#include <string>

#include "engine/platform/DeviceUrlOpener.h"

namespace engine {

class Device {
public:
    // The platform's own check: some interface other than loopback is up and has an
    // IPv4 or IPv6 address (in the page: the browser says it is online).
    static bool PlatformNetworkUp();
    // Installs PlatformNetworkUp as the Connectivity probe.
    static void InstallNetworkProbe();
    // Connectivity's answer (an override set by the driver or a test wins).
    static bool IsNetworkReachable();

    // Hands `url` to the opener. Refuses empty links and links that start with "-"
    // (they would read as options), logging why. The default opener is xdg-open (in the
    // page: a new browser tab, http and https links only).
    static bool OpenUrl(const std::string& url);
    // Installs an opener (null: back to xdg-open). Returns the previous one.
    static std::unique_ptr<DeviceUrlOpener> UseUrlOpener(std::unique_ptr<DeviceUrlOpener> opener);

    static const std::string& ApplicationIdentifier();
    static void SetApplicationIdentifier(std::string id);
    static const std::string& ApplicationVersion();
    static void SetApplicationVersion(std::string version);
};

}  // namespace engine
