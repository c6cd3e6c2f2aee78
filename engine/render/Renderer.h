#pragma once
// Base of every component that draws in the world (sprites, lines, particles, text,
// skeletons). The render system sorts enabled renderers by sorting layer, then order
// in layer, then z (farther first), then by when they were enabled, and asks each to
// append its triangles to the frame's draw list.
//
// Subclasses that override OnEnable/OnDisable must call Renderer's versions.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"

namespace engine {

class Renderer : public Component {
public:
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Appends this renderer's triangles; positions through view.WorldToPixel.
    virtual void BuildDraw(DrawList& list, const Viewport& view) = 0;

    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(const std::string& n) { sortingLayerName = n; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int o) { sortingOrder = o; }
    // Shown: enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

    uint64_t EnableSerial() const { return enableSerial_; }

private:
    friend class RenderSystem;
    uint64_t enableSerial_ = 0;
    int registryIndex_ = -1;
};

}  // namespace engine
