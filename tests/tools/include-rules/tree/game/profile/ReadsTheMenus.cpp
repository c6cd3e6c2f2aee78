#include "game/core/Tags.h"
#include "game/ui/UIManager.h"
