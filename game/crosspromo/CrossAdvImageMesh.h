#pragma once
// A campaign picture in the world, on the object's sprite renderer. No clicks, no
// impressions.
#include <memory>

#include "game/crosspromo/CrossAdvPresenter.h"

namespace engine {
struct Material;
class Texture;
}  // namespace engine

namespace game {

class CrossAdvImageMesh : public CrossAdvPresenter {
public:
    static void RegisterType();
    // The renderer's own material; its texture is the campaign picture.
    std::shared_ptr<engine::Material> mat;

    void Awake() override;
    void RequestShow() override;
    void SetTexture(std::shared_ptr<engine::Texture> texture);
};

}  // namespace game
