// Skeleton files (*.skel.json).
#include "FuzzTarget.h"
#include "engine/motion/SkeletonData.h"

SNOUT_FUZZ_TARGET(Skeleton) {
    std::string error;
    auto skeleton = engine::SkeletonData::FromJsonText(snout_fuzz::Text(data, size), "fuzz.skel.json", "", &error);
    // A null skeleton is an allowed outcome, provided the error text says why it failed.
    if (!skeleton) snout_fuzz::Check(!error.empty());
    return 0;
}
