#pragma once
// What the services do, for people and tests reading the run's event log: one line of
// kind "service" per step, named after the service, with "what" happened and any
// details. Never given a key, an identifier of an account or a token.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

struct ServiceLog {
    static void Write(const std::string& service, const std::string& what);
    // `details` is an object; its members join "what".
    static void Write(const std::string& service, const std::string& what, const nlohmann::json& details);
};

}  // namespace game
