#pragma once
// The headless driver's rendering: {"screenshot": "file.png"} draws the current frame
// with the off-screen renderer and writes it; world positions of pointer steps go
// through the main camera. Safe to call more than once.
namespace engine {
void InstallRenderSteps();
}
