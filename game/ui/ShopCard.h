#pragma once
// What the shop and level-select cards do alike: pop in one after another, and announce
// an equipped skin or toilet to every screen that draws it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

struct ShopSkinCatalogue;

struct ShopCard {
    // The skin and toilet catalogue the game manager holds; null before it exists.
    static const ShopSkinCatalogue* Catalogue();
    // Stops the card's tweens, shrinks it to nothing and grows it back after `delay`.
    static void PopIn(engine::Transform& card, float duration, float delay);
    static void SetActive(const engine::Ref<engine::GameObject>& ref, bool active);
    static bool IsActive(const engine::Ref<engine::GameObject>& ref);
    // "ChangeSkin" with the pair (kind, id): kind 0 is a dog skin, 1 a toilet.
    static void EmitChangeSkin(int kind, int id);
    static void PlayOneShot(const char* sound);
    // The sprite at `path` on `image`, at its native size (a toilet's pictures).
    static void LoadPicture(engine::Image* image, const std::string& path);
};

}  // namespace game
