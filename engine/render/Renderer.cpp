/*
 * Keeps a renderer in the render system's list while it is enabled, and takes it out on disable or
 * destruction.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
    if (registryIndex_ >= 0)
        if (Engine* e = Engine::CurrentOrNull())
            if (auto* rs = e->GetSystem<RenderSystem>()) rs->Unregister(*this);
}

void Renderer::OnEnable() { RenderSystem::Get().Register(*this); }

void Renderer::OnDisable() {
    if (registryIndex_ < 0) return;
    // RenderSystem::Get would add a missing system, which is wrong during teardown.
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* rs = e->GetSystem<RenderSystem>()) rs->Unregister(*this);
}

}  // namespace engine
