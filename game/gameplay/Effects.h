#pragma once
// Effect templates gameplay spawns at a point of contact, and the small vector rules
// the nose and the objects share.
#include <string>

#include "engine/core/Math.h"

namespace game {

struct Effects {
    static constexpr const char* Hit = "VFX/VFX_Hit";
    static constexpr const char* CharacterDie = "VFX/VFX_CharacterDie";
    static constexpr const char* GetCandy = "VFX/VFX_GetCandy";
    static constexpr const char* GetPizza = "VFX/VFX_GetPizza";
    static constexpr const char* GetHelmet = "VFX/VFX_GetHelmet";
    static constexpr const char* BoxBreak = "VFX/VFX_BoxBreak";
    static constexpr const char* BombExplosion = "VFX/VFX_BombExplosion";

    // Spawns the template through the game manager and moves it to `worldPos`. A
    // missing template spawns nothing.
    static void Spawn(const std::string& path, engine::Vec3 worldPos);

    // Unit vector, or zero when the length is 0.00001 or less.
    static engine::Vec2 Normalize(engine::Vec2 v);
};

}  // namespace game
