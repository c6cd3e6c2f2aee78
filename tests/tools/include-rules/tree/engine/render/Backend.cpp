#include "engine/render/internal/Backend.h"

#include <SDL.h>
