// Feeds arbitrary bytes to the campaign answer reader, then derives a cache name from
// every media link it accepted: the names must never leave the cache folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "game/crosspromo/CrossAdvCache.h"
#include "game/crosspromo/CrossAdvRespondModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::Debug::SetConsole(false);
        game::CrossAdvRespondModel::RegisterType();
        return true;
    }();
    (void)ready;
    game::CrossAdvRespondModel model;
    std::string error;
    if (!game::CrossAdvRespondModel::Parse(std::string(reinterpret_cast<const char*>(data), size), model, &error))
        return 0;
    for (const auto& c : model.data) {
        for (const auto* list : {&c.creative_image, &c.creative_video}) {
            for (const std::string& url : *list) {
                std::string name = game::CrossAdvCache::SafeFileName(url);
                if (name.empty() || name.size() > 120 || name.find('/') != std::string::npos ||
                    name.find("..") != std::string::npos || name[0] == '.')
                    std::abort();
            }
        }
    }
    (void)model.ToString();
    return 0;
}
