#pragma once
// A polyline with width, drawn as one triangle strip: smooth joints (miter, rounded
// where it turns sharply when numCornerVertices > 0) and round caps (numCapVertices).
// With several materials the line is drawn once per material, in order (an outline
// under a pattern). Points live in the object's local space unless useWorldSpace.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    std::vector<std::shared_ptr<Material>> materials;
    int numCornerVertices = 0;
    int numCapVertices = 0;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    bool loop = false;

    int PositionCount() const { return int(positions_.size()); }
    // Growing adds points at the last point (or the origin); shrinking drops the end.
    void SetPositionCount(int n);
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points);
    void SetPositions(const Vec3* points, int count);
    const std::vector<Vec3>& Positions() const { return positions_; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }
    void SetMaterials(std::vector<std::shared_ptr<Material>> m) { materials = std::move(m); }
    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool w) { useWorldSpace = w; }

    void BuildDraw(DrawList& list, const Viewport& view) override;

    // The line's triangles in target pixels with white texture-less colour (tests
    // and tools); BuildDraw uses the same mesh.
    struct Mesh {
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
    };
    void BuildMesh(const Viewport& view, float tilesPerPixel, Mesh& out) const;

private:
    std::vector<Vec3> positions_;
    Mesh scratch_;
};

}  // namespace engine
