#pragma once
// A door that slides open when an authored callback calls Move; its collider keeps
// blocking until the slide has ended.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace game {

class Door : public engine::Component {
public:
    static void RegisterType();
    engine::Vec3 targetPos;
    float duration = 1;
    engine::Ref<engine::Collider2D> col2D;
    engine::Ref<engine::Transform> door;

    void Move();
};

}  // namespace game
