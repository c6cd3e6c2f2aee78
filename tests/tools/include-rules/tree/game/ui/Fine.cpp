#include "game/core/Tags.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "sdk/ads/AdSandbox.h"
