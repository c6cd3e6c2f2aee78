#include "engine/core/Engine.h"
#include "game/profile/UserConfig.h"
