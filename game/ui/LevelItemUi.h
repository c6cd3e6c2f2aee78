#pragma once
// One cell of the level select: the level number and its state against the best level
// reached (passed, current or locked). The lock covers the cell's button in the layout,
// so a locked level cannot be pressed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class LevelItemUi : public engine::Component {
public:
    static void RegisterType();

    int level = 0;
    bool isFirst = true;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> passObj;
    engine::Ref<engine::GameObject> selectedObj;
    std::vector<engine::Ref<engine::Text>> levelTxt;

    // Cell `id` (0-based): level id + 1.
    void Init(int id);
    void PressedPlayBtn();
};

}  // namespace game
