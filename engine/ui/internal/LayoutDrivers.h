#pragma once
// The live components that make layout change anything: layout groups and size
// fitters. Most of the game's canvases hold none that are active (the win screen, the
// HUD while played), so their rebuild is a walk that changes nothing; the list lets the
// rebuild see that at once instead of visiting every object twice a frame. One list per
// thread, like the engines that own the components.
namespace engine {

class Component;
class Transform;

class LayoutDrivers {
public:
    static void Add(Component& c);
    static void Remove(Component& c);
    // Whether an enabled driver, not marked for destruction, sits on an object under
    // `root` (root included) with every object from it up to root active: one that the
    // layout pass over root would act on.
    static bool AnyActiveUnder(const Transform& root);
};

}  // namespace engine
