#pragma once
// Level 1's lesson while it is played for the first time: a hand presses on the dog's
// nose and drags toward the candy, again and again, until the player first presses on
// the game (a tap on a popup over the level, such as the daily bonus, does not count).
// "First time" is the profile's own record: level 1 is being played and the best level
// is still 1, so it has never been won (a retry after the win shows nothing).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DogController;
class UserConfig;

class DragTutorial : public engine::Component {
public:
    static constexpr const char* kHandSprite = "Sprites/Tutorial/hand";
    static constexpr const char* kDotSprite = "Sprites/Tutorial/dot";
    // Beads of the trail the hand leaves between the nose and the candy.
    static constexpr int kDots = 7;
    // Where the fingertip is from the centre of the hand sprite, in world units (the art
    // kit's tutorial.py states the same).
    static constexpr engine::Vec2 kTipFromCentre{-0.125f, 0.5625f};
    // Drawn over the dog and the level.
    static constexpr int kSortingOrder = 30;

    engine::Vec3 from;  // the nose home, where the press goes
    engine::Vec3 to;    // the candy the drag heads for
    float period = 2.4f;
    engine::Ref<engine::SpriteRenderer> hand;
    std::vector<engine::Ref<engine::SpriteRenderer>> dots;
    engine::Ref<DogController> dog;

    static void RegisterType();

    static bool Wanted(const UserConfig& user);
    // Adds the lesson to a level: from its dog to its nearest candy. Null when the level
    // has no dog or no candy.
    static DragTutorial* Attach(engine::GameObject& level);

    struct Pose {
        engine::Vec3 tip;
        float alpha = 0;
        float scale = 1;   // below 1 while the finger presses
        float travel = 0;  // 0 on the nose .. 1 at the end of the drag
    };
    // The hand at `t` seconds into a cycle: it appears on the nose, presses, drags to
    // the candy, lifts and fades, then waits a moment before the next one.
    Pose PoseAt(float t) const;

    void Update() override;

    // The fingertip now (world).
    engine::Vec3 Tip() const;

private:
    void Apply(const Pose& pose);
    float time_ = 0;
};

}  // namespace game
