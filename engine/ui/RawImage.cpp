/*
 * Draws a texture, or the part of it that uvRect selects, as one quad over the object's rectangle,
 * and can size that rectangle to the texture's pixels.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"

namespace engine {

void RawImage::PopulateMesh(UIMesh& mesh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    mesh.SetTexture(texture.get());
    // uvRect counts from the bottom-left; texture space from the top-left.
    mesh.AddRect(r.Min(), r.Max(), {uvRect.x, 1 - uvRect.y}, {uvRect.xMax(), 1 - uvRect.yMax()}, color);
}

// A 512 by 256 texture with uvRect.width 0.5 and height 1 gives 256 by 256; without a texture both
// are -1.
Vec2 RawImage::PreferredSize() const {
    if (!texture) return {-1, -1};
    return {float(texture->Width()) * uvRect.width, float(texture->Height()) * uvRect.height};
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return;
    Vec2 s = PreferredSize();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

}  // namespace engine
