#pragma once
// The win screen's confetti: every piece (a child image) starts above the top of the
// screen over the spot it was laid out on, flutters down through the screen with its own
// speed, sway and spin, and is gone below the bottom by `duration`; then the object
// switches itself off. Each enabling throws a fresh shower. A piece above or below the
// screen, now and where it was last placed, is not placed again (nothing of it shows).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Image;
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
    // Seconds into the current shower.
    float Elapsed() const { return time_; }

private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> image;
        engine::Vec2 home;
        engine::Vec2 shown;  // the anchored position it was last placed at
        float angle = 0;
        float start = 0;  // height above its spot at the start
        float delay = 0, speed = 0, sway = 0, swayHz = 0, phase = 0, spin = 0;
    };
    // Every piece at `t`, or only those that are or were last on screen.
    void Pose(float t, bool all);
    // The screen (the root canvas's rect) as a box in this rect's space, kept until this
    // rect's chain or the root canvas's rect changes; false when not known.
    bool ScreenBox(engine::Rect& box);
    engine::Rect screen_;
    const engine::RectTransform* screenRoot_ = nullptr;
    uint64_t screenAt_ = 0;
    uint32_t screenGeometry_ = 0;
    std::vector<Piece> pieces_;
    float time_ = 0;
    // Its own numbers: a cosmetic shower must not move the game's random sequence (the
    // reward skin is drawn from it right after).
    engine::Random rng_{0xc0ffee};
};

}  // namespace game
