#pragma once
// The interface's part in the frame: keeps the canvases, drives the root canvases'
// rectangles from the screen size and their scalers, runs layout, lists the graphics
// in draw order (which is also hit order, reversed) and draws them in the render
// system's interface pass, after the world.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;
struct Viewport;

// One graphic as the frame sees it, with what the objects above it impose.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float alpha = 1;             // product of the canvas groups above
    bool blocksRaycasts = true;  // every group above blocks
    bool interactable = true;    // every group above is interactable
    bool clipped = false;        // inside a mask; clip is in screen pixels
    ClipRect clip;
};

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
    Vec2 screenPosition;
};

class UISystem : public EngineSystem {
public:
    // The current engine's interface system, added (with the event system and the
    // render pass) when absent.
    static UISystem& Get();
    static UISystem* Find();

    int Order() const override { return -100; }
    void Update() override;

    // Drives root canvases from the screen and runs layout.
    void UpdateCanvases();
    // Every visible graphic, bottom first.
    const std::vector<UIDrawItem>& Collect();
    // Graphics under a screen point (pixels, y down) that catch presses, topmost first.
    std::vector<UIRaycastHit> RaycastAll(Vec2 screen);
    // The same into `hits` (emptied first), whose storage a caller keeps between frames.
    void RaycastAll(Vec2 screen, std::vector<UIRaycastHit>& hits);
    // Draws every canvas into `out` (the interface pass).
    void Draw(DrawList& out, const Viewport& viewport);

    // Screen size used for canvases: engine::Screen's.
    static Vec2 ScreenSize();

    void Register(Canvas& c);
    void Unregister(Canvas& c);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    void OnDestroyed(Object& object) override;

private:
    // The canvases that sort themselves, in drawing order; valid until the next call.
    const std::vector<Canvas*>& SortedCanvases();
    void CollectCanvas(Canvas& canvas);
    struct SortEntry {
        Canvas* canvas = nullptr;
        size_t position = 0;
        std::vector<int> key;
    };
    std::vector<Canvas*> canvases_;
    // SortedCanvases' lists, kept so that a frame allocates nothing.
    std::vector<SortEntry> sortEntries_;
    std::vector<Canvas*> sorted_;
    std::vector<UIDrawItem> items_;
    int passId_ = 0;
};

}  // namespace engine
