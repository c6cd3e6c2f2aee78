#pragma once
// Geometry a graphic produces in its own rectangle's local space (reference units,
// y up, origin at the pivot). The interface pass moves it to the screen.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct UIVertex {
    Vec2 position;
    Vec2 uv;  // texture space, (0, 0) top-left
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    // Runs of indices drawn with one texture; without any the mesh draws untextured.
    struct Section {
        const Texture* texture = nullptr;
        size_t firstIndex = 0;
    };
    std::vector<Section> sections;

    void Clear() {
        vertices.clear();
        indices.clear();
        sections.clear();
    }
    // Triangles added from now on use `texture`.
    void SetTexture(const Texture* texture) {
        if (!sections.empty() && sections.back().firstIndex == indices.size()) {
            sections.back().texture = texture;
            return;
        }
        sections.push_back({texture, indices.size()});
    }
    bool Empty() const { return indices.empty(); }
    int AddVertex(Vec2 p, Vec2 uv, Color c) {
        vertices.push_back({p, uv, c});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Axis-aligned quad from its bottom-left and top-right corners; uv given for the
    // same corners.
    void AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c) {
        int a = AddVertex(min, {uvMin.x, uvMin.y}, c);
        int b = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, c);
        int d = AddVertex(max, {uvMax.x, uvMax.y}, c);
        int e = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, c);
        AddTriangle(a, b, d);
        AddTriangle(a, d, e);
    }
    // Total covered area of the triangles (for tests and culling).
    float Area() const {
        float total = 0;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vec2 a = vertices[size_t(indices[i])].position, b = vertices[size_t(indices[i + 1])].position,
                 c = vertices[size_t(indices[i + 2])].position;
            total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return total;
    }
};

}  // namespace engine
