// The desktop's reachability check: the network interfaces themselves.
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/platform/internal/PlatformDefaults.h"

namespace engine {

// Walks the interfaces until one qualifies; a failed listing counts as no network.
bool PlatformNetworkCheck() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An entry can come without an address, and reading its family below would then
        // dereference null.
        if (!a->ifa_addr) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

}  // namespace engine
