#pragma once
// The campaign list answer: {"status": 1, "data": [...], "info": {...}}.
#include <string>
#include <vector>

#include "game/crosspromo/CrossAdvRespondData.h"
#include "game/crosspromo/CrossAdvRespondInfo.h"

namespace game {

struct CrossAdvRespondModel {
    int status = 0;
    std::vector<CrossAdvRespondData> data;
    CrossAdvRespondInfo info;

    // False with the reason when `text` is not a campaign answer; `out` is then
    // untouched. Nesting is bounded, so a hostile answer cannot exhaust the stack.
    static bool Parse(const std::string& text, CrossAdvRespondModel& out, std::string* error);
    std::string ToString() const;
    // Registers this record and the two it holds with the JSON record reader.
    static void RegisterType();
};

}  // namespace game
