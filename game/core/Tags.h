#pragma once
// Contact tags that gameplay compares on colliders.
namespace game {

struct Tags {
    static constexpr const char* Player = "Player";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Character = "Character";
    static constexpr const char* Poison = "Poison";
    static constexpr const char* Trap = "Trap";
    static constexpr const char* Pyke = "Pyke";
};

}  // namespace game
