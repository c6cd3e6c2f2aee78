/*
 * Shows a campaign texture on a sprite renderer. RequestShow passes this presenter to the client,
 * which calls SetTexture once a campaign with a picture is chosen.
 */
#include "game/crosspromo/CrossAdvImageMesh.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/crosspromo/CrossAdv.h"
#include "game/crosspromo/PresenterLook.h"

namespace game {

void CrossAdvImageMesh::RegisterType() {
    engine::TypeRegistry::Register<CrossAdvImageMesh>("CrossAdvImageMesh").Base<CrossAdvPresenter>();
}

void CrossAdvImageMesh::Awake() {
    RequireComponent<engine::SpriteRenderer>(gameObject());
    mat = engine::Material::Make(engine::Color::White(), nullptr, gameObject().Name() + " (instance)");
    CrossAdvPresenter::Awake();
}

void CrossAdvImageMesh::RequestShow() {
    CountRequest();
    // Without a live client the request is counted but nothing is shown.
    if (CrossAdv* client = CrossAdv::Instance()) client->ShowImage(this);
}

void CrossAdvImageMesh::SetTexture(std::shared_ptr<engine::Texture> texture) {
    if (!texture) return;
    if (mat) mat->texture = texture;
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (!sr) return;
    // Keep the width the object already has in the world.
    engine::SpriteSettings s = engine::DefaultSpriteSettings();
    // A sprite 2 units wide and a texture of 512 pixels give 256 pixels per unit, so the new one
    // is 2 units wide again. Without a sprite of positive width the default scale stays, which
    // also avoids dividing by zero.
    if (sr->sprite && sr->sprite->Size().x > 0) s.pixelsPerUnit = float(texture->Width()) / sr->sprite->Size().x;
    sr->SetSprite(engine::Sprite::Create(texture, {}, s, texture->Name()));
}

}  // namespace game
