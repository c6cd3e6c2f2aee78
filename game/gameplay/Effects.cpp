/*
 * Places spawned effects and normalises vectors without dividing by a length near zero.
 */
#include "game/gameplay/Effects.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/LevelHost.h"

namespace game {

void Effects::Spawn(const std::string& path, engine::Vec3 worldPos) {
    if (engine::GameObject* fx = LevelHost::Instance()->InstantiateTemplate(path))
        fx->transform().SetPosition(worldPos);
}

engine::Vec2 Effects::Normalize(engine::Vec2 v) {
    const float len = v.Length();
    // A length of 0.000005 gives zero, while 0.00002 still gives a full unit vector.
    if (len <= 0.00001f) return {0, 0};
    return v / len;
}

}  // namespace game
