#include "engine/render/Api.h"
#include "engine/render/internal/Backend.h"
