#pragma once
// Clips everything below its object to its rectangle, with no graphic of its own
// (the usual viewport of a scroll view).
#include "engine/core/Component.h"

namespace engine {

class RectMask2D final : public Component {};

}  // namespace engine
