#pragma once
#include <box2d/box2d.h>

#include "game/crosspromo/Campaign.h"
#include "game/extras/Thing.h"
