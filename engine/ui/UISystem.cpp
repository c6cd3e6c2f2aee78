/*
 * Fits root canvases to the screen, flattens their hierarchies into one back-to-front list, and
 * serves both drawing and press testing from that list. UpdateCanvases sets scale and layout,
 * Collect rebuilds items_ through SortedCanvases and CollectCanvas, Draw turns the items into
 * batches, and RaycastAll reads them in reverse. Draw updates the canvases itself, but RaycastAll
 * does not, so after a change UpdateCanvases has to run before a raycast can see it. The items
 * hold raw pointers and are valid until the next Collect or the next destroyed object.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/LayoutRebuilder.h"

namespace engine {

// Unlike Get, creates nothing: null when there is no engine or the system has not been added yet.
UISystem* UISystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<UISystem>() : nullptr;
}

// Adds the system on first use, together with an event system if none exists, and registers the
// draw pass once, since later calls return at the first check.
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
    // A canvas registered twice is kept once; a second entry would have it collected, and so
    // drawn, twice.
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UISystem::Unregister(Canvas& c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
}

void UISystem::OnDestroyed(Object& object) {
    if (auto* c = dynamic_cast<Canvas*>(&object)) Unregister(*c);
    // Items hold raw pointers for one pass only; drop them when anything goes away.
    items_.clear();
}

void UISystem::Update() { UpdateCanvases(); }

// Works in two rounds: screen-space roots get their scale and size first, then layout is rebuilt
// on all active roots, so that it works from final sizes. On a 1080 x 1920 screen at scale 2, the
// root becomes 540 x 960 units with a local scale of 2, centred at (540, 960), which makes its
// world units equal to screen pixels.
void UISystem::UpdateCanvases() {
    Vec2 screen = ScreenSize();
    for (Canvas* c : canvases_) {
        if (!c->IsActiveAndEnabled() || !c->IsRootCanvas() || !c->IsScreenSpace()) continue;
        auto* scaler = c->GetComponent<CanvasScaler>();
        // Without an enabled scaler the canvas keeps the factor it already has.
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
        // Roots that are not in screen space were skipped above but still need their layout.
        if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        if (RectTransform* rt = c->Rect()) LayoutRebuilder::Rebuild(*rt);
    }
}

namespace {
// Sibling indices from the root down: hierarchy order as a sortable key.
std::vector<int> HierarchyKey(const Transform& t) {
    // Collected from the leaf upwards and then reversed, because keys are compared from the root's
    // index on. A parent's key is the beginning of its child's key and so sorts before it: {1}
    // comes before {1, 2}.
    std::vector<int> key;
    for (const Transform* p = &t; p; p = p->Parent()) key.push_back(p->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

ClipRect ScreenBounds(const Canvas& canvas, const RectTransform& rt) {
    auto corners = rt.GetWorldCorners();
    // Starts inside out so that the first corner sets all four limits. All corners are taken
    // because a rotated rectangle has no fixed lowest one.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& c : corners) {
        Vec2 p = canvas.CanvasWorldToScreen(c.XY());
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    int ix = int(std::lround(x0)), iy = int(std::lround(y0));
    // The edges are rounded, not the width: from 10.4 to 20.6 gives x = 10 and w = 11. Rectangles
    // that share an edge therefore still meet after rounding.
    return {ix, iy, int(std::lround(x1)) - ix, int(std::lround(y1)) - iy};
}
}  // namespace

std::vector<Canvas*> UISystem::SortedCanvases() {
    std::vector<std::pair<Canvas*, std::vector<int>>> list;
    for (Canvas* c : canvases_) {
        if (!c->IsActiveAndEnabled()) continue;
        // A canvas that sorts with another one is reached while that canvas is walked; listing it
        // here as well would collect its graphics twice.
        if (c->SortingCanvas() != c) continue;
        list.emplace_back(c, HierarchyKey(c->transform()));
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        // Lower orders come first and end up underneath; equal orders fall back to the hierarchy.
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    out.reserve(list.size());
    for (auto& p : list) out.push_back(p.first);
    return out;
}

// Walks the canvas depth first and adds each parent's graphics before its children's, which gives
// back-to-front order. The Frame is passed by value, so what an object changes reaches itself and
// its descendants but not its siblings.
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

    // The lambda receives itself as a parameter because it cannot otherwise name itself to
    // recurse.
    auto visit = [&](auto& self, GameObject& go, Frame f, bool isRoot) -> void {
        if (!go.ActiveSelf()) return;
        if (!isRoot) {
            // Such a canvas is its own sorting canvas and has its own entry in SortedCanvases, so
            // its whole branch is left out here.
            if (auto* nested = go.GetComponent<Canvas>(); nested && nested->Enabled() && nested->overrideSorting)
                return;
        }
        // The components walked in place, as GetComponents would list them: a visit of
        // every interface object each frame allocates no lists.
        for (const auto& c : go.Components()) {
            auto* g = c->IsDestroying() ? nullptr : ComponentCast<CanvasGroup>(c.get());
            if (!g || !g->Enabled()) continue;
            // Drops what was inherited before the group's own values apply: under a parent at 0.5,
            // a group at 0.8 ends at 0.8 instead of 0.4.
            if (g->ignoreParentGroups) {
                f.alpha = 1;
                f.blocks = f.interactable = true;
            }
            f.alpha *= g->alpha;
            f.blocks = f.blocks && g->blocksRaycasts;
            f.interactable = f.interactable && g->interactable;
        }
        for (const auto& c : go.Components()) {
            auto* gr = c->IsDestroying() ? nullptr : ComponentCast<Graphic>(c.get());
            if (!gr || !gr->Enabled()) continue;
            if (auto* m = go.GetComponent<Mask>(); m && m->Enabled() && !m->showMaskGraphic) {
                // The mask's own graphic still catches presses.
                items_.push_back({gr, &canvas, 0, f.blocks, f.interactable, f.clipped, f.clip});
                continue;
            }
            items_.push_back({gr, &canvas, f.alpha, f.blocks, f.interactable, f.clipped, f.clip});
        }
        auto* rt = ComponentCast<RectTransform>(&go.transform());
        bool masks = false;
        if (rt) {
            if (auto* m = go.GetComponent<Mask>(); m && m->Enabled()) masks = true;
            if (auto* m = go.GetComponent<RectMask2D>(); m && m->Enabled()) masks = true;
        }
        if (masks) {
            // Applied after this object's graphics were added, so a mask clips its descendants and
            // not its own image. Nested masks narrow the area to their common part.
            ClipRect r = ScreenBounds(canvas, *rt);
            f.clip = f.clipped ? f.clip.Intersect(r) : r;
            f.clipped = true;
        }
        for (Transform* child : go.transform().Children()) self(self, child->gameObject(), f, false);
    };
    visit(visit, canvas.gameObject(), start, true);
}

const std::vector<UIDrawItem>& UISystem::Collect() {
    // Rebuilt from nothing on every call, so a reference returned earlier shows the new contents.
    items_.clear();
    for (Canvas* c : SortedCanvases()) CollectCanvas(*c);
    return items_;
}

// Goes through the items from last to first, so the topmost hit is at the front of the result.
// Graphics that are not interactable are still reported, because they cover what lies behind them.
std::vector<UIRaycastHit> UISystem::RaycastAll(Vec2 screen) {
    std::vector<UIRaycastHit> hits;
    const auto& items = Collect();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const UIDrawItem& d = *it;
        Graphic* g = d.graphic;
        if (!g->raycastTarget || !d.blocksRaycasts || !d.canvas->raycastEnabled) continue;
        if (d.clipped) {
            const ClipRect& c = d.clip;
            // Tested in screen pixels, before the point is converted to the graphic's space; the
            // edges count as inside.
            if (screen.x < float(c.x) || screen.y < float(c.y) || screen.x > float(c.x + c.w) ||
                screen.y > float(c.y + c.h))
                continue;
        }
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        // Goes from screen to canvas world to the graphic's local space, where a rotated or scaled
        // element is a plain rectangle again. HitTest then has the last word on points inside it.
        Vec2 local = rt->WorldToLocal(d.canvas->ScreenToCanvasWorld(screen));
        if (!rt->GetRect().Contains(local) || !g->HitTest(local)) continue;
        hits.push_back({g, &g->gameObject(), d.canvas, screen});
    }
    return hits;
}

namespace {
// One run of triangles with one texture, already in screen pixels.
struct Piece {
    const Texture* texture = nullptr;
    int textureKey = 0;  // order of first appearance: deterministic, unlike the pointer
    bool clipped = false;
    ClipRect clip;
    // Bounds in screen pixels, used to tell which pieces overlap.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Ranges in the shared vertex and index arrays; the indices count from the piece's own first
    // vertex.
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    int depth = 0;
    // Position in the collected list. It is unique, so it settles every tie in the sort.
    size_t order = 0;
};

// The comparisons are strict: pieces that merely touch at an edge do not overlap and may share a
// depth.
bool Overlap(const Piece& a, const Piece& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
}  // namespace

namespace {
// The world place of mesh vertex `i`, from the last frame's when it lies where it did
// and nothing up the chain moved since (the caller empties `points` when something did).
Vec3 WorldPoint(Graphic::WorldPoints& points, const RectTransform& rt, size_t i, Vec2 local) {
    // Compared exactly on purpose: any difference in the local position has the point computed
    // again.
    if (points.local[i].x == local.x && points.local[i].y == local.y) return points.world[i];
    points.local[i] = local;
    points.world[i] = rt.TransformPoint(Vec3(local, 0));
    return points.world[i];
}
}  // namespace

void UISystem::Draw(DrawList& out, const Viewport& /*viewport*/) {
    UpdateCanvases();
    // Build every graphic's triangles in screen space first, then draw them grouped by
    // texture wherever that cannot change the picture: a piece only moves ahead of
    // pieces it does not overlap (each piece's depth is one more than the deepest
    // earlier piece it overlaps with another texture or clip).
    std::vector<Piece> pieces;
    std::vector<DrawVertex> verts;
    std::vector<int> idx;
    std::vector<const Texture*> textures;
    UIMesh mesh;
    for (const UIDrawItem& d : Collect()) {
        // Fully transparent items and those clipped to nothing are dropped before their meshes are
        // built.
        if (d.alpha <= 0 || (d.clipped && d.clip.Empty())) continue;
        Graphic* g = d.graphic;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        mesh.Clear();
        g->PopulateMesh(mesh);
        if (mesh.Empty()) continue;
        Color mul = g->Tint();
        mul.a *= d.alpha;
        // A still graphic's vertices keep their world places: no walk up its transforms.
        Graphic::WorldPoints& points = g->Points();
        // Either nothing has been stored yet or a transform changed since the stored count; in
        // both cases the old world places are useless.
        if (points.at == 0 || rt->ChangedSince(points.at)) {
            points.local.clear();
            points.world.clear();
        }
        points.at = Transform::ChangeCount();
        if (points.local.size() < mesh.vertices.size()) {
            // NaN compares unequal to everything, itself included, so a new slot fails the test in
            // WorldPoint and is computed on first use.
            points.local.resize(mesh.vertices.size(), Vec2{std::nanf(""), 0});
            points.world.resize(mesh.vertices.size());
        }
        size_t nSections = mesh.sections.empty() ? 1 : mesh.sections.size();
        for (size_t si = 0; si < nSections; ++si) {
            Piece pc;
            pc.texture = mesh.sections.empty() ? nullptr : mesh.sections[si].texture;
            size_t i0 = mesh.sections.empty() ? 0 : mesh.sections[si].firstIndex;
            // A section ends where the next one starts, and the last ends with the indices. One
            // that got no triangles is skipped below.
            size_t i1 = si + 1 < mesh.sections.size() ? mesh.sections[si + 1].firstIndex : mesh.indices.size();
            if (i1 <= i0) continue;
            // Finds the span of vertices this section uses, so that it alone is copied. Indices
            // between 4 and 7 give lo = 4 and four vertices, and are stored as 0 to 3.
            int lo = mesh.indices[i0], hi = mesh.indices[i0];
            for (size_t i = i0; i < i1; ++i) {
                lo = std::min(lo, mesh.indices[i]);
                hi = std::max(hi, mesh.indices[i]);
            }
            // Keys are given out as textures first appear, so the same scene sorts the same way in
            // every run, wherever its textures lie in memory.
            auto tk = std::find(textures.begin(), textures.end(), pc.texture);
            pc.textureKey = int(tk - textures.begin());
            if (tk == textures.end()) textures.push_back(pc.texture);
            pc.clipped = d.clipped;
            pc.clip = d.clip;
            pc.firstVertex = verts.size();
            pc.vertexCount = size_t(hi - lo + 1);
            pc.firstIndex = idx.size();
            pc.indexCount = i1 - i0;
            pc.x0 = pc.y0 = 1e30f;
            pc.x1 = pc.y1 = -1e30f;
            for (int i = lo; i <= hi; ++i) {
                const UIVertex& v = mesh.vertices[size_t(i)];
                Vec2 p = d.canvas->CanvasWorldToScreen(WorldPoint(points, *rt, size_t(i), v.position).XY());
                DrawVertex dv;
                dv.x = p.x;
                dv.y = p.y;
                dv.u = v.uv.x;
                dv.v = v.uv.y;
                SetVertexColor(dv, v.color * mul);
                verts.push_back(dv);
                pc.x0 = std::min(pc.x0, p.x);
                pc.y0 = std::min(pc.y0, p.y);
                pc.x1 = std::max(pc.x1, p.x);
                pc.y1 = std::max(pc.y1, p.y);
            }
            for (size_t i = i0; i < i1; ++i) idx.push_back(mesh.indices[i] - lo);
            pc.order = pieces.size();
            pieces.push_back(pc);
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& a = pieces[i];
        // Earlier pieces already have their final depth, so one pass is enough. If A and C share a
        // texture and B, with another, lies between them and overlaps both, the depths are 0, 1
        // and 2. A later piece with A's texture that overlaps nothing gets 0 and is drawn next to
        // A. Each piece is compared with all before it, so the cost grows with the square of their
        // number.
        for (size_t j = 0; j < i; ++j) {
            const Piece& b = pieces[j];
            if (!Overlap(a, b)) continue;
            bool joins = a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
            a.depth = std::max(a.depth, joins ? b.depth : b.depth + 1);
        }
    }
    std::vector<const Piece*> sorted;
    sorted.reserve(pieces.size());
    // Points into pieces, which must not grow from here on.
    for (const Piece& pc : pieces) sorted.push_back(&pc);
    auto clipKey = [](const Piece& p) {
        return p.clipped ? std::make_tuple(1, p.clip.x, p.clip.y, p.clip.w, p.clip.h) : std::make_tuple(0, 0, 0, 0, 0);
    };
    // Depth comes first because it alone protects the picture; texture and clip only bring
    // together pieces that can share a batch.
    std::sort(sorted.begin(), sorted.end(), [&](const Piece* a, const Piece* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        if (a->textureKey != b->textureKey) return a->textureKey < b->textureKey;
        if (clipKey(*a) != clipKey(*b)) return clipKey(*a) < clipKey(*b);
        return a->order < b->order;
    });

    bool pushed = false;
    ClipRect current;
    for (const Piece* pc : sorted) {
        // A clip stays pushed while the following pieces use the same one, so a run of list items
        // in one view pushes it once.
        if (pushed && (!pc->clipped || !(pc->clip == current))) {
            out.PopClip();
            pushed = false;
        }
        if (pc->clipped && !pushed) {
            out.PushClip(pc->clip);
            current = pc->clip;
            pushed = true;
        }
        auto span = out.AddTriangles(pc->texture, int(pc->vertexCount), int(pc->indexCount));
        // When no room is given for the triangles the piece is left out, and the clip state stays
        // in step for the next one.
        if (!span.vertices) continue;
        std::copy(verts.begin() + std::ptrdiff_t(pc->firstVertex),
                  verts.begin() + std::ptrdiff_t(pc->firstVertex + pc->vertexCount), span.vertices);
        // Stored indices count from the piece's first vertex; adding the span's base moves them to
        // where the vertices landed in the draw list.
        for (size_t i = 0; i < pc->indexCount; ++i) span.indices[i] = span.base + idx[pc->firstIndex + i];
    }
    // Closes the last clip, so pushes and pops are balanced for whatever is drawn afterwards.
    if (pushed) out.PopClip();
}

}  // namespace engine
