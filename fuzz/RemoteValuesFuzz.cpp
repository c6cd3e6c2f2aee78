// The remote-values answer: parsed as the service parses it, then every value read
// the way the game reads it, the level map included.
#include <map>
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "game/remote/RemoteConfig.h"
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

SNOUT_FUZZ_TARGET(RemoteValues) {
    static const bool ready = [] {
        engine::Debug::SetConsole(false);
        engine::Resources::SetRoot(SNOUT_SOURCE_DIR "/assets");
        return true;
    }();
    (void)ready;
    std::map<std::string, nlohmann::json> values;
    std::string why;
    if (!sdk::RemoteConfigService::ParseAnswer(snout_fuzz::Text(data, size), values, why)) {
        snout_fuzz::Check(!why.empty());
        return 0;
    }
    for (auto& [key, json] : values) {
        sdk::ConfigValue v(json);
        (void)v.AsWholeNumber();
        (void)v.AsBoolean();
        (void)v.LongValue();
        (void)v.BooleanValue();
        (void)v.Describe();
        if (auto text = v.AsText()) {
            std::string mapWhy;
            if (!game::RemoteConfig::ParseLevelMap(*text, mapWhy)) snout_fuzz::Check(!mapWhy.empty());
        }
    }
    return 0;
}
