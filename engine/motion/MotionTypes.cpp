/*
 * Describes the four motion components to the type registry, each as a chain giving its base, its
 * fields and its callable methods. The strings are what data and callbacks refer to, so renaming
 * one breaks whatever uses it, while a C++ member can be renamed freely if its string stays.
 */
#include "engine/motion/MotionTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Animator.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"

namespace engine {

void RegisterMotionTypes() {
    // The base types go in first, because the chains below name Component, Renderer and Graphic as
    // their bases.
    RegisterCoreTypes();
    RegisterRenderTypes();  // SkeletonAnimation is a Renderer
    RegisterUITypes();      // SkeletonGraphic is a Graphic

    // The registered name can differ from the member: "Play" calls PlayState here, and "SetSkin"
    // calls ApplySkin on the skeleton components.
    TypeRegistry::Register<Animator>("Animator")
        .Base<Component>()
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Method("Play", &Animator::PlayState)
        .Method("Stop", &Animator::Stop);

    // Play is overloaded, so the cast picks the version without arguments; a bare &Animation::Play
    // would be ambiguous. Playing a chosen clip has its own name, "PlayClip".
    TypeRegistry::Register<Animation>("Animation")
        .Base<Component>()
        .Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("unscaledTime", &Animation::unscaledTime)
        .Method("Play", static_cast<void (Animation::*)()>(&Animation::Play))
        .Method("PlayClip", &Animation::PlayClip)
        .Method("Stop", &Animation::Stop);

    // The shared fields live in SkeletonPlayer, so their types are named for the registry.
    TypeRegistry::Register<SkeletonAnimation>("SkeletonAnimation")
        .Base<Renderer>()
        .Field<std::string>("skeletonData", &SkeletonAnimation::skeletonData)
        .Field<std::string>("initialSkin", &SkeletonAnimation::initialSkin)
        .Field<std::string>("animationName", &SkeletonAnimation::animationName)
        .Field<bool>("loop", &SkeletonAnimation::loop)
        .Field<float>("timeScale", &SkeletonAnimation::timeScale)
        .Field<bool>("unscaledTime", &SkeletonAnimation::unscaledTime)
        .Method("SetSkin", &SkeletonAnimation::ApplySkin)
        .Method("SetToSetupPose", &SkeletonAnimation::SetToSetupPose)
        .Method("PlayLoop", &SkeletonAnimation::PlayLoop)
        .Method("PlayOnce", &SkeletonAnimation::PlayOnce);

    // Uses the same names as SkeletonAnimation for the shared fields and methods, so a change to
    // one list usually belongs in the other too. Only unitsPerSkeletonUnit is extra.
    TypeRegistry::Register<SkeletonGraphic>("SkeletonGraphic")
        .Base<Graphic>()
        .Field<std::string>("skeletonData", &SkeletonGraphic::skeletonData)
        .Field<std::string>("initialSkin", &SkeletonGraphic::initialSkin)
        .Field<std::string>("animationName", &SkeletonGraphic::animationName)
        .Field<bool>("loop", &SkeletonGraphic::loop)
        .Field<float>("timeScale", &SkeletonGraphic::timeScale)
        .Field<bool>("unscaledTime", &SkeletonGraphic::unscaledTime)
        .Field("unitsPerSkeletonUnit", &SkeletonGraphic::unitsPerSkeletonUnit)
        .Method("SetSkin", &SkeletonGraphic::ApplySkin)
        .Method("SetToSetupPose", &SkeletonGraphic::SetToSetupPose)
        .Method("PlayLoop", &SkeletonGraphic::PlayLoop)
        .Method("PlayOnce", &SkeletonGraphic::PlayOnce);
}

}  // namespace engine
