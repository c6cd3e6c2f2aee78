/*
 * Gives a drawable its defaults: a flat rectangle in its own colour, and the look-ups of
 * rectangle, canvas and scale that subclasses such as Image build on. A graphic with no rectangle
 * adds nothing to the mesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return ComponentCast<RectTransform>(&transform()); }

Canvas* Graphic::GetCanvas() const {
    Canvas* c = gameObject().GetComponentInParent<Canvas>(true);
    return c ? c->SortingCanvas() : nullptr;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    if (auto* rt = rectTransform()) {
        Rect r = rt->GetRect();
        mesh.AddRect(r.Min(), r.Max(), {0, 1}, {1, 0}, color);
    }
}

float Graphic::PixelScale() const {
    Canvas* c = GetCanvas();
    if (!c) return 1;
    // A root that is not in screen space counts as scale 1, as does having no canvas.
    if (Canvas* root = c->RootCanvas(); root && root->IsScreenSpace()) return root->ScaleFactor();
    return 1;
}

void Graphic::OnEnable() { UISystem::Get(); }

}  // namespace engine
