/*
 * Keeps a process-wide override and probe, and asks the probe anew on each query that has no
 * override. The handler given to ProcessState unsets both.
 */
#include "engine/core/Connectivity.h"

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
std::optional<bool> g_override;
// Built on first use, so SetProbe works even while other files' statics are still being
// initialised.
std::function<bool()>& Probe() {
    static std::function<bool()> probe;
    return probe;
}
}  // namespace

void Connectivity::SetOverride(std::optional<bool> reachable) { g_override = reachable; }
std::optional<bool> Connectivity::Override() { return g_override; }
void Connectivity::SetProbe(std::function<bool()> probe) { Probe() = std::move(probe); }
bool Connectivity::IsReachable() {
    if (g_override) return *g_override;
    return Probe() ? Probe()() : true;
}

}  // namespace engine

namespace {
[[maybe_unused]] const bool kConnectivityOwned = engine::ProcessState::Own("connectivity", [] {
    engine::Connectivity::SetOverride(std::nullopt);
    engine::Connectivity::SetProbe(nullptr);
});
}  // namespace
