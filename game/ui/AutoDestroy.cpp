#include "game/ui/AutoDestroy.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void AutoDestroy::OnEnable() { Invoke("DestroyObj", delay); }

void AutoDestroy::DestroyObj() { engine::Engine::Current().Pool().Recycle(&gameObject()); }

}  // namespace game
