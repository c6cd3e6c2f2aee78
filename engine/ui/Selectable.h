#pragma once
// Base of the interactive widgets: interactable (also switched off by a canvas group
// above), and a look for each state (normal, highlighted, pressed, disabled) shown by
// tinting the target graphic or by swapping its sprite.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Sprite;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    // Seconds (unscaled) to blend from one state's tint to the next.
    float fadeDuration = 0.1f;
};
inline ColorBlock DefaultColorBlock() { return {}; }

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // The graphic that shows the state; the object's own graphic when unset.
    Ref<Graphic> targetGraphic;

    void SetNormalColor(Color c) { colors.normalColor = c; }
    void SetHighlightedColor(Color c) { colors.highlightedColor = c; }
    void SetPressedColor(Color c) { colors.pressedColor = c; }
    void SetDisabledColor(Color c) { colors.disabledColor = c; }
    void SetFadeDuration(float s) { colors.fadeDuration = s; }
    void SetHighlightedSprite(std::shared_ptr<Sprite> s) { spriteState.highlightedSprite = std::move(s); }
    void SetPressedSprite(std::shared_ptr<Sprite> s) { spriteState.pressedSprite = std::move(s); }
    void SetDisabledSprite(std::shared_ptr<Sprite> s) { spriteState.disabledSprite = std::move(s); }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    // Interactable, and so are the canvas groups above it.
    bool IsInteractable() const;
    State CurrentState() const;
    Graphic* TargetGraphic() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void ApplyState(bool instant);

private:
    bool pressed_ = false, hovered_ = false;
    std::shared_ptr<Sprite> normalSprite_;
    bool swapped_ = false;
    Color tintFrom_ = Color::White(), tintTo_ = Color::White();
    float tintTime_ = 0;
    State shown_ = State::Normal;
    // What the canvas groups above let through, polled every frame: looked up again only
    // when a group, a chain of parents or what is being destroyed changed since.
    bool GroupsInteractable() const;
    mutable bool groupsInteractable_ = true, groupsKnown_ = false;
    mutable uint64_t groupsAt_ = 0, parentsAt_ = 0, marksAt_ = 0;
};

}  // namespace engine
