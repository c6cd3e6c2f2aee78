#pragma once
// A texture (a downloaded picture, a video frame) drawn in the rectangle, with a uv
// rectangle to show part of it.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};  // (0, 0) is the texture's bottom-left

    void SetTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
    void SetNativeSize();
    void PopulateMesh(UIMesh& mesh) const override;
    Vec2 PreferredSize() const override;
};

}  // namespace engine
