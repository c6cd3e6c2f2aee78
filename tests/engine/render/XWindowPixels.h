#pragma once
// What an X window shows, read back from the X server (its own file, outside the joined
// build: the X headers' names clash with the engine's).
#include <cstdint>
#include <vector>

struct SDL_Window;

// The top-left width x height pixels as RGBA bytes (alpha 255); empty where the window is
// not an X window or cannot be read.
std::vector<uint32_t> ReadXWindowPixels(SDL_Window* window, int width, int height);
