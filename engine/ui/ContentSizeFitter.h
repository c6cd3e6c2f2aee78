#pragma once
// Sizes its own rectangle to its content: the preferred (or minimum) size of its
// layout group, text or image, per axis. The usual partner of a scroll view's content.
#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter final : public Component {
public:
    ContentSizeFitter();
    ~ContentSizeFitter() override;

    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
