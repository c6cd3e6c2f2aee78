#pragma once
// What the shop and level-select cards do alike: their faces and listeners, filling a
// shop's list, paying in coins, and announcing an equipped skin or toilet to every screen
// that draws it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/profile/ShopSkinCatalogue.h"

namespace engine {
class Component;
class Image;
}  // namespace engine

namespace game {

struct ShopCard {
    // The skin and toilet catalogue the game manager holds; null before it exists.
    static const ShopSkinCatalogue* Catalogue();
    // A card's faces: the buy face while not owned, else "use" or the equipped mark.
    static void ShowOwnership(bool owned, bool equipped, const engine::Ref<engine::GameObject>& buy,
                              const engine::Ref<engine::GameObject>& use, const engine::Ref<engine::GameObject>& used);
    // The card's listeners, once however often the pool reuses it.
    static void Listen(engine::Component& card, bool& subscribed, std::function<void()> onChangeSkin,
                       std::function<void()> onSpendCoin);
    static bool IsActive(const engine::Ref<engine::GameObject>& ref);
    // "ChangeSkin" with the pair (kind, id): kind 0 is a dog skin, 1 a toilet.
    static void EmitChangeSkin(int kind, int id);
    static void PlayOneShot(const char* sound);
    // Takes `price` coins through the balance counter (straight from the profile when no
    // counter is up). False, with the not-enough-coins notice, when the balance is short.
    static bool PayCoins(int price);
    // The sprite at `path` on `image`, at its native size (a toilet's pictures).
    static void LoadPicture(engine::Image* image, const std::string& path);

    // Fills a shop from catalogue row `row`: the first time one card per entry from
    // `card` under `parent`, named `prefix` + id (scripts and tests reach them by
    // path); later only the cards' faces are refreshed.
    template <class Card>
    static void Reload(int row, std::vector<engine::Ref<Card>>& cards, const std::shared_ptr<engine::Prefab>& card,
                       engine::Transform* parent, const std::string& prefix);
};

template <class Card>
void ShopCard::Reload(int row, std::vector<engine::Ref<Card>>& cards, const std::shared_ptr<engine::Prefab>& card,
                      engine::Transform* parent, const std::string& prefix) {
    const ShopSkinCatalogue* catalogue = Catalogue();
    if (!catalogue) return;
    const auto& entries = catalogue->Row(row);
    if (!cards.empty()) {
        for (size_t i = 0; i < cards.size() && i < entries.size(); ++i)
            if (Card* c = cards[i].Live()) c->Init(static_cast<int>(i), entries[i].price);
        return;
    }
    if (!card) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::GameObject* go = card->Spawn(parent, {0, 0, 0}, engine::Quat::Identity());
        if (!go) return;
        go->transform().SetLocalScale({1, 1, 1});
        go->SetName(prefix + std::to_string(i));
        Card* c = go->GetComponent<Card>();
        if (!c) return;
        c->Init(static_cast<int>(i), entries[i].price);
        cards.emplace_back(c);
    }
}

}  // namespace game
