/*
 * Slides the pin to its local target at constant speed when activated, then fires evt. The base's
 * one-time guard keeps a second slide from starting.
 */
#include "game/gameplay/Pin.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

void Pin::Activation(bool, engine::Transform*) {
    GameplaySound::Play("PinRoll");
    // The callback holds a Ref instead of a bare pointer, because the pin may be destroyed before
    // the slide ends; evt is then not fired.
    engine::Ref<Pin> self(this);
    engine::Tween::LocalMove(transform(), targetPos, duration).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (Pin* p = self.Live()) p->evt.Invoke();
    });
}

void Pin::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Pin>("Pin")
        .Base<ObjectInteract>()
        .Field("targetPos", &Pin::targetPos)
        .Field("duration", &Pin::duration)
        .Field("evt", &Pin::evt);
}

}  // namespace game
