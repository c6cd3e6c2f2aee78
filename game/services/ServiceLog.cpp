/*
 * Builds one record per service step and passes it to the engine's event log, doing nothing when
 * there is no engine or the log is not wanted.
 */
#include "game/services/ServiceLog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace game {

void ServiceLog::Write(const std::string& service, const std::string& what) {
    Write(service, what, nlohmann::json::object());
}

void ServiceLog::Write(const std::string& service, const std::string& what, const nlohmann::json& details) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e || !e->Log().Wanted()) return;
    nlohmann::json data = {{"what", what}};
    // update() throws on a non-object, hence the test; a "what" inside details would replace the
    // first one.
    if (details.is_object()) data.update(details);
    e->Log().Write("service", service, data);
}

}  // namespace game
