#pragma once
// Returns a spawned effect to the object pool `delay` seconds after each activation.
#include "engine/core/Component.h"

namespace game {

class AutoDestroy : public engine::Component {
public:
    static void RegisterType();
    float delay = 2.0f;

    void OnEnable() override;
    void DestroyObj();
};

}  // namespace game
