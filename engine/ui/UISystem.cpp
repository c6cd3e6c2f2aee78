#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UISystem* UISystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<UISystem>() : nullptr;
}

UISystem& UISystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<UISystem>()) return *s;
    UISystem* s = e.AddSystem<UISystem>();
    if (!e.GetSystem<EventSystem>()) e.AddSystem<EventSystem>();
    // Looked up on every call so the pass never outlives the system it draws.
    s->passId_ = RenderSystem::Get().AddPass(kUiPassOrder, [](DrawList& out, const Viewport& vp) {
        if (auto* ui = UISystem::Find()) ui->Draw(out, vp);
    });
    return *s;
}

Vec2 UISystem::ScreenSize() { return {float(Screen::Width()), float(Screen::Height())}; }

void UISystem::Register(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UISystem::Unregister(Canvas& c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end()); }

void UISystem::OnDestroyed(Object& object) {
    if (auto* c = dynamic_cast<Canvas*>(&object)) Unregister(*c);
    // Items hold raw pointers for one pass only; drop them when anything goes away.
    items_.clear();
}

void UISystem::Update() { UpdateCanvases(); }

void UISystem::UpdateCanvases() {
    Vec2 screen = ScreenSize();
    for (Canvas* c : canvases_) {
        if (!c->IsActiveAndEnabled() || !c->IsRootCanvas() || !c->IsScreenSpace()) continue;
        auto* scaler = c->GetComponent<CanvasScaler>();
        if (scaler && scaler->Enabled()) c->SetScaleFactor(scaler->ComputeScale(screen));
        RectTransform* rt = c->Rect();
        if (!rt) continue;
        float s = c->ScaleFactor();
        // Only write what changed: every write re-places the canvas's children.
        if (!(rt->AnchorMin() == Vec2(0.5f, 0.5f))) rt->SetAnchorMin({0.5f, 0.5f});
        if (!(rt->AnchorMax() == Vec2(0.5f, 0.5f))) rt->SetAnchorMax({0.5f, 0.5f});
        if (!(rt->Pivot() == Vec2(0.5f, 0.5f))) rt->SetPivot({0.5f, 0.5f});
        Vec2 size = screen / s;
        if (!(rt->SizeDelta() == size)) rt->SetSizeDelta(size);
        if (!(rt->LocalScale() == Vec3(s, s, 1))) rt->SetLocalScale({s, s, 1});
        if (!(rt->LocalRotation() == Quat::Identity())) rt->SetLocalRotation(Quat::Identity());
        Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
        if (!(rt->Position() == centre)) rt->SetPosition(centre);
    }
    for (Canvas* c : canvases_) {
        if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        if (RectTransform* rt = c->Rect()) LayoutRebuilder::Rebuild(*rt);
    }
}

namespace {
// Sibling indices from the root down: hierarchy order as a sortable key.
std::vector<int> HierarchyKey(const Transform& t) {
    std::vector<int> key;
    for (const Transform* p = &t; p; p = p->Parent()) key.push_back(p->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

ClipRect ScreenBounds(const Canvas& canvas, const RectTransform& rt) {
    auto corners = rt.GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& c : corners) {
        Vec2 p = canvas.CanvasWorldToScreen(c.XY());
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    int ix = int(std::lround(x0)), iy = int(std::lround(y0));
    return {ix, iy, int(std::lround(x1)) - ix, int(std::lround(y1)) - iy};
}
}  // namespace

std::vector<Canvas*> UISystem::SortedCanvases() {
    std::vector<std::pair<Canvas*, std::vector<int>>> list;
    for (Canvas* c : canvases_) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->SortingCanvas() != c) continue;
        list.emplace_back(c, HierarchyKey(c->transform()));
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    out.reserve(list.size());
    for (auto& p : list) out.push_back(p.first);
    return out;
}

void UISystem::CollectCanvas(Canvas& canvas) {
    struct Frame {
        float alpha;
        bool blocks, interactable, clipped;
        ClipRect clip;
    };
    // Start from the groups above the canvas (a canvas can sit inside a group).
    CanvasGroup::State above;
    if (Transform* p = canvas.transform().Parent()) above = CanvasGroup::Combined(p->gameObject());
    Frame start{above.alpha, above.blocksRaycasts, above.interactable, false, {}};

    auto visit = [&](auto& self, GameObject& go, Frame f, bool isRoot) -> void {
        if (!go.ActiveSelf()) return;
        if (!isRoot) {
            if (auto* nested = go.GetComponent<Canvas>(); nested && nested->Enabled() && nested->overrideSorting) return;
        }
        for (auto* g : go.GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (g->ignoreParentGroups) {
                f.alpha = 1;
                f.blocks = f.interactable = true;
            }
            f.alpha *= g->alpha;
            f.blocks = f.blocks && g->blocksRaycasts;
            f.interactable = f.interactable && g->interactable;
        }
        for (auto* gr : go.GetComponents<Graphic>()) {
            if (!gr->Enabled()) continue;
            if (auto* m = go.GetComponent<Mask>(); m && m->Enabled() && !m->showMaskGraphic) {
                // The mask's own graphic still catches presses.
                items_.push_back({gr, &canvas, 0, f.blocks, f.interactable, f.clipped, f.clip});
                continue;
            }
            items_.push_back({gr, &canvas, f.alpha, f.blocks, f.interactable, f.clipped, f.clip});
        }
        auto* rt = dynamic_cast<RectTransform*>(&go.transform());
        bool masks = false;
        if (rt) {
            if (auto* m = go.GetComponent<Mask>(); m && m->Enabled()) masks = true;
            if (auto* m = go.GetComponent<RectMask2D>(); m && m->Enabled()) masks = true;
        }
        if (masks) {
            ClipRect r = ScreenBounds(canvas, *rt);
            f.clip = f.clipped ? f.clip.Intersect(r) : r;
            f.clipped = true;
        }
        for (Transform* child : go.transform().Children()) self(self, child->gameObject(), f, false);
    };
    visit(visit, canvas.gameObject(), start, true);
}

const std::vector<UIDrawItem>& UISystem::Collect() {
    items_.clear();
    for (Canvas* c : SortedCanvases()) CollectCanvas(*c);
    return items_;
}

std::vector<UIRaycastHit> UISystem::RaycastAll(Vec2 screen) {
    std::vector<UIRaycastHit> hits;
    const auto& items = Collect();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const UIDrawItem& d = *it;
        Graphic* g = d.graphic;
        if (!g->raycastTarget || !d.blocksRaycasts || !d.canvas->raycastEnabled) continue;
        if (d.clipped) {
            const ClipRect& c = d.clip;
            if (screen.x < float(c.x) || screen.y < float(c.y) || screen.x > float(c.x + c.w) ||
                screen.y > float(c.y + c.h))
                continue;
        }
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Vec2 local = rt->WorldToLocal(d.canvas->ScreenToCanvasWorld(screen));
        if (!rt->GetRect().Contains(local) || !g->HitTest(local)) continue;
        hits.push_back({g, &g->gameObject(), d.canvas, screen});
    }
    return hits;
}

void UISystem::Draw(DrawList& out, const Viewport& /*viewport*/) {
    UpdateCanvases();
    UIMesh mesh;
    bool pushed = false;
    ClipRect current;
    for (const UIDrawItem& d : Collect()) {
        if (d.alpha <= 0) continue;
        Graphic* g = d.graphic;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        mesh.Clear();
        g->PopulateMesh(mesh);
        if (mesh.Empty()) continue;
        if (pushed && (!d.clipped || !(d.clip == current))) {
            out.PopClip();
            pushed = false;
        }
        if (d.clipped && !pushed) {
            if (d.clip.Empty()) continue;
            out.PushClip(d.clip);
            current = d.clip;
            pushed = true;
        }
        Color mul = g->Tint();
        mul.a *= d.alpha;
        size_t nSections = mesh.sections.empty() ? 1 : mesh.sections.size();
        for (size_t si = 0; si < nSections; ++si) {
            const Texture* tex = mesh.sections.empty() ? nullptr : mesh.sections[si].texture;
            size_t i0 = mesh.sections.empty() ? 0 : mesh.sections[si].firstIndex;
            size_t i1 = si + 1 < mesh.sections.size() ? mesh.sections[si + 1].firstIndex : mesh.indices.size();
            if (i1 <= i0) continue;
            // Vertices of a section are the range its indices use.
            int lo = mesh.indices[i0], hi = mesh.indices[i0];
            for (size_t i = i0; i < i1; ++i) {
                lo = std::min(lo, mesh.indices[i]);
                hi = std::max(hi, mesh.indices[i]);
            }
            auto span = out.AddTriangles(tex, hi - lo + 1, int(i1 - i0));
            if (!span.vertices) continue;
            for (int i = lo; i <= hi; ++i) {
                const UIVertex& v = mesh.vertices[size_t(i)];
                Vec2 p = d.canvas->CanvasWorldToScreen(rt->TransformPoint(Vec3(v.position, 0)).XY());
                DrawVertex& dv = span.vertices[i - lo];
                dv.x = p.x;
                dv.y = p.y;
                dv.u = v.uv.x;
                dv.v = v.uv.y;
                SetVertexColor(dv, v.color * mul);
            }
            for (size_t i = i0; i < i1; ++i) span.indices[i - i0] = span.base + mesh.indices[i] - lo;
        }
    }
    if (pushed) out.PopClip();
}

}  // namespace engine
