/*
 * Holds the level handling that does not depend on how levels are loaded: removing or hiding the
 * current one, timing its end, forwarding asset requests and looking up rope materials by skin.
 */
#include "game/gameplay/LevelHost.h"

#include "engine/render/Sprite.h"
#include "game/core/Assets.h"

namespace game {

void LevelHost::RecycleLevel() {
    if (engine::GameObject* level = currentLevel.Get()) engine::Object::Destroy(level);
    // Clears the reference, so a later HideLevel or second recycle finds no level.
    currentLevel.Reset();
}

void LevelHost::HideLevel() {
    if (engine::GameObject* level = currentLevel.Live()) level->SetActive(false);
}

void LevelHost::EndGame(bool win) { Invoke(win ? "OnWin" : "OnLose", 1.0f); }

engine::GameObject* LevelHost::InstantiateTemplate(const std::string& assetName) {
    // The game:: qualifier selects the free function; without it this member would call itself
    // without end.
    return game::InstantiateTemplate(assetName);
}

std::shared_ptr<engine::Sprite> LevelHost::LoadSprite(const std::string& assetName) {
    return game::LoadSprite(assetName);
}

const std::vector<std::string>& LevelHost::RopeMaterialsOf(int skin) const {
    // Static, because the function returns a reference that must outlive the call. With 4 entries,
    // skins -1 and 4 both get this empty list.
    static const std::vector<std::string> kNone;
    if (!ropeMaterials || skin < 0 || skin >= static_cast<int>(ropeMaterials->size())) return kNone;
    return (*ropeMaterials)[static_cast<size_t>(skin)].materials;
}

}  // namespace game
