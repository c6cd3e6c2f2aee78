#pragma once
// Escape on the desktop, the back key on a phone: the request goes to the open menus
// from the topmost down (drawing order), and the first whose OnBack() takes it acts,
// as its own close, back or home control would. Nothing happens while a fade covers
// the screen or an advert shows.
namespace engine {
class Transform;
}

namespace game {

class BackNavigation {
public:
    // Offers one back request to the open menus under `root`. True when one took it.
    static bool Route(engine::Transform& root);
};

}  // namespace game
