#include "engine/motion/MotionTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Animator.h"

namespace engine {

void RegisterMotionTypes() {
    RegisterCoreTypes();

    TypeRegistry::Register<Animator>("Animator")
        .Base<Component>()
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Method("Play", &Animator::PlayState)
        .Method("Stop", &Animator::Stop);

    TypeRegistry::Register<Animation>("Animation")
        .Base<Component>()
        .Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("unscaledTime", &Animation::unscaledTime)
        .Method("Play", static_cast<void (Animation::*)()>(&Animation::Play))
        .Method("PlayClip", &Animation::PlayClip)
        .Method("Stop", &Animation::Stop);
}

}  // namespace engine
