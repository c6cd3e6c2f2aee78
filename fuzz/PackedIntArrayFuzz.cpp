// The stored ownership lists: whatever decodes must encode back to the same ids.
#include "FuzzTarget.h"
#include "game/profile/PackedIntArray.h"

SNOUT_FUZZ_TARGET(PackedIntArray) {
    const auto decoded = game::PackedIntArray::Decode(snout_fuzz::Text(data, size));
    if (decoded.error == game::PackedIntArray::DecodeError::None) {
        const auto again = game::PackedIntArray::Decode(game::PackedIntArray::Encode(decoded.values));
        snout_fuzz::Check(again.error == game::PackedIntArray::DecodeError::None && again.values == decoded.values);
    } else {
        snout_fuzz::Check(decoded.values.empty());
    }
    return 0;
}
