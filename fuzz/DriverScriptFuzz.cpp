// Headless driver scripts: read and checked, never run.
#include "FuzzTarget.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "sdk/ads/AdSteps.h"

SNOUT_FUZZ_TARGET(DriverScript) {
    // Runs once per process, so the ad steps are installed before the first script is read.
    static const bool ready = [] {
        engine::Debug::SetConsole(false);
        sdk::InstallAdSteps();
        return true;
    }();
    (void)ready;
    // Built anew for each input, so a script starts with its own engine and driver.
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    std::string error;
    if (!driver.LoadText(snout_fuzz::Text(data, size), error, "fuzz.jsonl")) snout_fuzz::Check(!error.empty());
    return 0;
}
