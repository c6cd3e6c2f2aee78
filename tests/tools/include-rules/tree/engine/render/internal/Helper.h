#pragma once
#include "engine/render/internal/Backend.h"
