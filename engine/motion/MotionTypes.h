#pragma once
// Registers the motion components (Animator, Animation, SkeletonAnimation,
// SkeletonGraphic) with the type registry: fields by name for prefab data, public
// operations by name for authored callback lists. Safe to call more than once.
namespace engine {
void RegisterMotionTypes();
}
