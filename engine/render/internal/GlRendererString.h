#pragma once
#include <string>

struct SDL_Renderer;

namespace engine {

// The OpenGL renderer string of an OpenGL renderer (empty for any other kind).
std::string GlRendererString(SDL_Renderer* renderer);

}  // namespace engine
