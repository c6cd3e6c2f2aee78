// The menu manager's room: furnished once per scene on its first showing, then one
// decor object swapped per "ChangeDecor".
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Assets.h"
#include "game/core/EventVariables.h"
#include "game/profile/UserConfig.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
// The decor object a container shows: its first active child (recycled ones stay
// behind, inactive, until the pool hands them out again).
engine::GameObject* CurrentDecor(engine::Transform& container) {
    for (int i = 0; i < container.ChildCount(); ++i) {
        engine::Transform* c = container.GetChild(i);
        if (c && c->gameObject().ActiveSelf()) return &c->gameObject();
    }
    return nullptr;
}
}  // namespace

std::string UIManager::DecorPath(int type, int item) {
    return "Decor/Room" + std::to_string(item + 1) + "/" + std::to_string(type);
}

void UIManager::ActiveRoom(bool active) {
    if (engine::GameObject* room = roomObj.Live()) room->SetActive(active);
    if (active && !hasDecor) {
        hasDecor = true;
        Decor();
    }
}

void UIManager::Decor() {
    const UserConfig& user = UserConfig::Instance();
    for (size_t t = 0; t < roomsTF.size(); ++t) {
        const int type = static_cast<int>(t);
        PlaceDecor(type, type < UserConfig::kDecorTypes ? user.DecorItemUsing(type) : 0);
    }
}

void UIManager::ChangeDecor() {
    const auto& bus = engine::Engine::Current().Events();
    const int type = bus.GetDataInt(EventVariables::ChangeDecor, 0);
    const int item = bus.GetDataInt(EventVariables::ChangeDecor, 1);
    if (type < 0 || static_cast<size_t>(type) >= roomsTF.size()) return;
    engine::Transform* container = roomsTF[static_cast<size_t>(type)].Live();
    if (!container) return;
    if (engine::GameObject* current = CurrentDecor(*container)) engine::Engine::Current().Pool().Recycle(current);
    PlayDecorVfx(type);
    PlaceDecor(type, item);
}

void UIManager::PlaceDecor(int type, int item) {
    engine::Transform* container = roomsTF[static_cast<size_t>(type)].Live();
    if (!container) return;
    engine::GameObject* decor = InstantiateTemplate(DecorPath(type, item));
    if (!decor && item != -1) {
        // An equipped item without its object (a profile from a larger catalogue):
        // the bare variant keeps the room whole, and the profile is left as it is.
        engine::Debug::LogWarning("Room: no decor object " + DecorPath(type, item) + ", showing " +
                                  DecorPath(type, -1));
        decor = InstantiateTemplate(DecorPath(type, -1));
    }
    if (!decor) return;
    decor->transform().SetParent(container, false);
    decor->transform().SetLocalPosition({0, 0, 0});
    decor->transform().SetLocalScale({1, 1, 1});
}

void UIManager::PlayDecorVfx(int type) {
    if (type < 0 || static_cast<size_t>(type) >= vfxDecors.size()) return;
    if (engine::ParticleSystem* vfx = vfxDecors[static_cast<size_t>(type)].Live()) vfx->Play();
}

}  // namespace game
