/*
 * Keeps the enabled renderers and the ordered passes, and turns both into one DrawList per
 * BuildFrame call. A renderer stores its own slot in the list, so Unregister needs no search. That
 * list's order means nothing, because each frame sorts a fresh set of keys. The layer names are
 * one static list, shared by all RenderSystem instances.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

RenderSystem& RenderSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<RenderSystem>()) return *s;
    return *e.AddSystem<RenderSystem>();
}

int RenderSystem::AddPass(int order, PassFn fn) {
    int id = nextPassId_++;
    Pass p{id, order, std::move(fn)};
    // upper_bound lands behind passes of equal order: with orders 0, 1000 and 2000 present, a new
    // 1000 goes in at index 2.
    auto it = std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const Pass& x) { return o < x.order; });
    passes_.insert(it, std::move(p));
    return id;
}

void RenderSystem::RemovePass(int id) {
    passes_.erase(std::remove_if(passes_.begin(), passes_.end(), [id](const Pass& p) { return p.id == id; }),
                  passes_.end());
}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
    // SortingLayerRank falls back on "Default", so the list must contain it. When the caller
    // leaves it out it goes to the front, at rank 0, behind the named layers.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}

int RenderSystem::SortingLayerRank(const std::string& name) {
    const auto& n = LayerNames();
    auto it = std::find(n.begin(), n.end(), name);
    if (it == n.end()) it = std::find(n.begin(), n.end(), "Default");
    return int(it - n.begin());
}

void RenderSystem::Register(Renderer& r) {
    if (r.registryIndex_ >= 0) return;
    r.registryIndex_ = int(renderers_.size());
    // A new serial on each registration: a renderer disabled and enabled again draws after others
    // that tie with it on layer, order and z.
    r.enableSerial_ = nextSerial_++;
    renderers_.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
    int i = r.registryIndex_;
    if (i < 0 || i >= int(renderers_.size()) || renderers_[size_t(i)] != &r) return;
    // Fills the gap with the last entry: removing B from A B C D gives A D C, with D's index set
    // to 1. If r is itself last, these lines write its old index back, so the reset to -1 has to
    // come after them.
    renderers_[size_t(i)] = renderers_.back();
    renderers_[size_t(i)]->registryIndex_ = i;
    renderers_.pop_back();
    r.registryIndex_ = -1;
}

void RenderSystem::OnDestroyed(Object& object) {
    if (auto* r = dynamic_cast<Renderer*>(&object)) Unregister(*r);
}

Viewport RenderSystem::MakeViewport(int width, int height, float dpiScale) const {
    if (Camera* cam = Camera::Main()) return cam->MakeViewport(width, height, dpiScale);
    Viewport v;
    v.width = width;
    v.height = height;
    v.dpiScale = dpiScale;
    // Ten units fill the height, so a target 1080 pixels high gets 108 pixels per unit.
    v.pixelsPerUnit = float(height) / 10.0f;  // as a camera of size 5 at the origin
    return v;
}

Color RenderSystem::ClearColor() const {
    if (Camera* cam = Camera::Main()) return cam->backgroundColor;
    return Color::Black();
}

void RenderSystem::BuildFrame(DrawList& out, int width, int height, float dpiScale) {
    out.Clear();
    Texture::ReleaseRetired();
    Viewport view = MakeViewport(width, height, dpiScale);

    struct Key {
        int layer, order;
        float z;
        uint64_t serial;
        Renderer* r;
    };
    // Kept between frames to reuse its capacity. Layer rank and z are worked out once per renderer
    // here, not in each comparison.
    static thread_local std::vector<Key> keys;
    keys.clear();
    keys.reserve(renderers_.size());
    for (Renderer* r : renderers_) {
        if (!r->IsVisible()) continue;
        keys.push_back(
            {SortingLayerRank(r->sortingLayerName), r->sortingOrder, r->transform().Position().z, r->enableSerial_, r});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther from the camera first
        // Serials are unique, so no two keys tie and the order stays the same from frame to frame
        // although std::sort is not stable.
        return a.serial < b.serial;
    });

    // Passes below the world, then the world, then the rest; a snapshot so a pass may
    // add or remove passes.
    std::vector<Pass> passes = passes_;
    size_t p = 0;
    // Strictly below: a pass of order -1 runs under the world, while one of exactly
    // kWorldPassOrder runs after it.
    for (; p < passes.size() && passes[p].order < kWorldPassOrder; ++p) passes[p].fn(out, view);
    for (const Key& k : keys) k.r->BuildDraw(out, view);
    for (; p < passes.size(); ++p) passes[p].fn(out, view);
}

}  // namespace engine
