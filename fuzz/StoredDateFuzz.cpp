// The stored "lastTimeOpen" date: whatever reads must write back and read the same.
#include "FuzzTarget.h"
#include "game/profile/LocalDateTime.h"

SNOUT_FUZZ_TARGET(StoredDate) {
    if (auto d = game::LocalDateTime::Parse(snout_fuzz::Text(data, size))) {
        auto again = game::LocalDateTime::Parse(d->ToText());
        snout_fuzz::Check(again && again->CivilSeconds() == d->CivilSeconds());
        (void)d->Midnight();
    }
    return 0;
}
