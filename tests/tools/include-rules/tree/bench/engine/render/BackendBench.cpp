#include "engine/render/internal/Backend.h"
