#pragma once
// Clips everything below its object to its rectangle (the screen-aligned box around
// it). The object's own graphic is drawn unless showMaskGraphic is false; it catches
// presses either way.
#include "engine/core/Component.h"

namespace engine {

class Mask final : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
