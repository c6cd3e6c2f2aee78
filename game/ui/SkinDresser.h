#pragma once
// Dresses a dog (and its mouth) drawn in a menu in a skin of the catalogue's dog row.
namespace engine {
class SkeletonGraphic;
}

namespace game {

struct SkinDresser {
    // Skin `id` of the dog row: its idSkin set on the skeleton, reset to the setup
    // pose. An id outside the row leaves the skeleton as it is.
    static void Dress(engine::SkeletonGraphic* skeleton, int id);
};

}  // namespace game
