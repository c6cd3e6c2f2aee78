// The settings file (--settings), every section.
#include "FuzzTarget.h"
#include "game/services/ServiceSettings.h"

// Refused input is fine as long as it leaves an error text; accepted settings and warnings are not
// checked.
SNOUT_FUZZ_TARGET(ServiceSettings) {
    game::ServiceSettings s;
    std::string error;
    std::vector<std::string> warnings;
    if (!game::ServiceSettings::Parse(snout_fuzz::Text(data, size), "fuzz.json", s, error, &warnings))
        snout_fuzz::Check(!error.empty());
    return 0;
}
