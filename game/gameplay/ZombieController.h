#pragma once
// A marker some level templates carry; it has no behaviour.
#include "engine/core/Component.h"

namespace game {

class ZombieController : public engine::Component {
public:
    static void RegisterType();
};

}  // namespace game
