#pragma once
#include <string>

namespace game {

// Advert life-cycle moments the ad manager reports; analytics names them.
enum class AdsEvent {
    RewardLoad = 0,
    RewardOffer = 1,
    RewardClick = 2,
    RewardShow = 3,
    RewardFail = 4,
    RewardComplete = 5,
    InterFail = 6,
    InterImpression = 7,
    InterLoad = 8,
    InterShow = 9,
    InterClick = 10,
};

std::string ToString(AdsEvent e);

}  // namespace game
