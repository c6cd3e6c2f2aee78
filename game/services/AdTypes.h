#pragma once
namespace game {
// Registers the ad manager's component type (fields and the load operations the
// delayed retries call by name). Safe to call twice.
void RegisterAdTypes();
}  // namespace game
