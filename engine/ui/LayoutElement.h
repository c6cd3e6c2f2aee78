#pragma once
// Overrides the sizes a layout group or size fitter reads from an object; negative
// values leave a size alone. ignoreLayout takes the object out of its parent's group.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
};

}  // namespace engine
