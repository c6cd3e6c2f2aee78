// JSON records and catalogue assets: the level-map record and both catalogues.
#include "FuzzTarget.h"
#include "engine/assets/JsonRecord.h"
#include "game/core/GameCoreTypes.h"
#include "game/profile/ItemDecorCatalogue.h"
#include "game/profile/ShopSkinCatalogue.h"
#include "game/remote/LevelConfig.h"

SNOUT_FUZZ_TARGET(JsonRecords) {
    static const bool ready = [] {
        game::RegisterGameCoreTypes();
        return true;
    }();
    (void)ready;
    // The same text goes to three loaders in turn, whatever the earlier ones made of it.
    const std::string text = snout_fuzz::Text(data, size);
    game::LevelConfig config;
    std::string error;
    if (engine::JsonRecords::FromText(text, config, &error)) {
        game::LevelConfig again;
        // An accepted record must survive being written and read again; of its content only the
        // number of levels is compared.
        snout_fuzz::Check(engine::JsonRecords::FromText(engine::JsonRecords::ToText(config), again, &error));
        snout_fuzz::Check(again.levels.size() == config.levels.size());
    } else {
        snout_fuzz::Check(!error.empty());
    }
    // Cleared between loaders, so a message left by one cannot hide a silent refusal by the next.
    error.clear();
    if (!game::ShopSkinCatalogue::FromJson(text, error)) snout_fuzz::Check(!error.empty());
    error.clear();
    if (!game::ItemDecorCatalogue::FromJson(text, error)) snout_fuzz::Check(!error.empty());
    return 0;
}
