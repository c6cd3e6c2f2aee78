#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "sdk/ads/AdSandbox.h"
