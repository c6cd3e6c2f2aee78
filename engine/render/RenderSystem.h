#pragma once
// Builds the frame: the main camera's background, every visible world Renderer in
// sorting order, then the passes others add (the interface canvases, overlays), in
// ascending pass order. Building is pure CPU work into a DrawList; a RenderBackend
// draws the list.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"

namespace engine {

class Renderer;
class Camera;

// Pass orders: the world is drawn at kWorldPassOrder; interface canvases go above.
constexpr int kWorldPassOrder = 0;
constexpr int kUiPassOrder = 1000;
constexpr int kOverlayPassOrder = 2000;

class RenderSystem : public EngineSystem {
public:
    using PassFn = std::function<void(DrawList&, const Viewport&)>;

    // The current engine's render system, added when absent.
    static RenderSystem& Get();

    // Passes with equal order run in the order they were added. Returns an id for
    // RemovePass. Passes may be added or removed while a frame is being built; the
    // change takes effect from the next frame.
    int AddPass(int order, PassFn fn);
    void RemovePass(int id);

    // Everything the frame draws, for a target of width x height pixels.
    void BuildFrame(DrawList& out, int width, int height, float dpiScale = 1);
    // The main camera's view of a target of that size (a default view without camera).
    Viewport MakeViewport(int width, int height, float dpiScale = 1) const;
    Color ClearColor() const;

    // Sorting layers, back to front. "Default" is always there; unknown names draw
    // with "Default".
    static void SetSortingLayers(std::vector<std::string> names);
    static int SortingLayerRank(const std::string& name);

    // Renderers register themselves when enabled.
    void Register(Renderer& r);
    void Unregister(Renderer& r);
    size_t RendererCount() const { return renderers_.size(); }

    void OnDestroyed(Object& object) override;

private:
    struct Pass {
        int id;
        int order;
        PassFn fn;
    };
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> sorted_;
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
    uint64_t nextSerial_ = 1;
};

}  // namespace engine
