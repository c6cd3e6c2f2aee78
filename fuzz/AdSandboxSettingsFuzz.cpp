// The ad sandbox's section of the settings file.
#include "FuzzTarget.h"
#include "game/services/AdSandboxConfig.h"

SNOUT_FUZZ_TARGET(AdSandboxSettings) {
    sdk::AdSandboxSettings s;
    std::string error;
    std::vector<std::string> warnings;
    if (!game::AdSandboxConfig::Parse(snout_fuzz::Text(data, size), "fuzz.json", s, error, &warnings))
        snout_fuzz::Check(!error.empty());
    return 0;
}
