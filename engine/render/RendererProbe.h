#pragma once
// Asking OpenGL what it is, in a child process: making the OpenGL renderer loads the
// driver (on a machine without a GPU, Mesa and its LLVM), and most of that stays mapped
// after the renderer is destroyed. The game runs its own program again in probe mode
// (`kRendererProbeOption`), which opens a hidden window, makes SDL's accelerated
// renderer, prints its OpenGL renderer string and exits; the window reads the answer
// while it draws with the software renderer.
#include <string>

#include "engine/platform/ChildProcess.h"

namespace engine {

// The internal command-line option of the probe mode.
inline constexpr const char kRendererProbeOption[] = "--probe-renderer";

// What the probe found out.
struct RendererProbeAnswer {
    enum class Kind { Software, Accelerated, Failed };
    Kind kind = Kind::Failed;
    std::string glRenderer;  // the OpenGL renderer string, when it answered
    std::string reason;      // when it failed: what went wrong, for the log
};

// Reads a finished probe: one line "gl-renderer: TEXT" (printable ASCII) and status 0
// is an answer; "error: TEXT" with another status says why it found none. Anything
// else (a crash, a time-out, no such line, an empty or unreadable string) is a failure.
RendererProbeAnswer ParseRendererProbeAnswer(const ChildProcess::Result& result);

// The probe mode's side: asks the video driver in SDL_VIDEODRIVER, prints the answer
// and ends the process with its status (it never returns).
[[noreturn]] void RunRendererProbe();

}  // namespace engine
