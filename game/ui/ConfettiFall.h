#pragma once
// The win screen's confetti: every piece (a child image) starts above the top of the
// screen over the spot it was laid out on, flutters down through the screen with its own
// speed, sway and spin, and is gone below the bottom by `duration`; then the object
// switches itself off. Each enabling throws a fresh shower.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class ConfettiFall : public engine::Component {
public:
    float duration = 3.2f;  // seconds until the last piece has left
    float drop = 520;       // how far above its laid-out spot a piece starts, at least (reference units)
    float below = 660;      // how far below the middle of the screen a piece ends

    static void RegisterType();

    void OnEnable() override;
    void Update() override;

    size_t PieceCount() const { return pieces_.size(); }
    // Where piece i is at `t` seconds into the shower (reference units, as laid out).
    engine::Vec2 PositionAt(size_t i, float t) const;

private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> image;
        engine::Vec2 home;
        float angle = 0;
        float start = 0;  // height above its spot at the start
        float delay = 0, speed = 0, sway = 0, swayHz = 0, phase = 0, spin = 0;
    };
    void Pose(float t);
    std::vector<Piece> pieces_;
    float time_ = 0;
    // Its own numbers: a cosmetic shower must not move the game's random sequence (the
    // reward skin is drawn from it right after).
    engine::Random rng_{0xc0ffee};
};

}  // namespace game
