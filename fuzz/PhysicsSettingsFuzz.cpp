// ProjectSettings/Physics.json: layers, collision matrix, solver settings.
#include "FuzzTarget.h"
#include "engine/physics/PhysicsSettings.h"

SNOUT_FUZZ_TARGET(PhysicsSettings) {
    std::string error;
    // A refusal passes only with a reason in error; accepted settings are not looked at further.
    if (!engine::ParsePhysicsSettings(snout_fuzz::Text(data, size), "fuzz.json", &error))
        snout_fuzz::Check(!error.empty());
    return 0;
}
