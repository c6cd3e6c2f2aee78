/*
 * Holds both ends of a line-of-text exchange between two processes. RunRendererProbe, in the
 * child, starts SDL video, makes a hidden window and an accelerated renderer, and prints the
 * string GlRendererString reads from it, or an error line. ParseRendererProbeAnswer, in the
 * parent, judges the exit first and the text second. The child writes its "error: " prefix out in
 * each printf, so kError must change along with them.
 */
#include "engine/render/RendererProbe.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#if !defined(__EMSCRIPTEN__)
#include <unistd.h>

#include <csignal>
#endif

#include "engine/render/RendererMode.h"
#include "engine/render/internal/GlRendererString.h"

namespace engine {

std::string GlRendererString(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    // A prefix test: "opengl" and "opengles2" pass, "software" does not. glGetString needs a
    // current context, so without one the result is empty.
    if (std::string(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* s = getString ? getString(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

namespace {
constexpr std::string_view kAnswer = "gl-renderer: ";
constexpr std::string_view kError = "error: ";
constexpr size_t kLongestAnswer = 256;

bool PrintableAscii(std::string_view s) {
    // A byte of 0x80 or more fails either way: negative where char is signed, above 0x7e where it
    // is not.
    for (char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

RendererProbeAnswer Failed(std::string reason) {
    RendererProbeAnswer a;
    a.reason = std::move(reason);
    return a;
}
}  // namespace

RendererProbeAnswer ParseRendererProbeAnswer(const ChildProcess::Result& r) {
    using End = ChildProcess::Result::End;
    if (r.end != End::Exited) return Failed("the OpenGL probe " + r.Describe());
    // Only whole lines count: a child cut off mid-line said nothing.
    std::optional<std::string_view> answer, error;
    std::string_view rest = r.output;
    // Given "gl-renderer: A", a newline and then "gl-ren", the loop takes "A" and leaves "gl-ren"
    // unread, since no newline ends it. The first line with each prefix wins.
    for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1)) {
        const std::string_view line = rest.substr(0, nl);
        if (!answer && line.substr(0, kAnswer.size()) == kAnswer) answer = line.substr(kAnswer.size());
        if (!error && line.substr(0, kError.size()) == kError) error = line.substr(kError.size());
    }
    // With a non-zero status an answer line is ignored, and the child's error text is quoted only
    // when short and printable.
    if (r.code != 0) {
        if (error && PrintableAscii(*error) && error->size() <= kLongestAnswer)
            return Failed("the OpenGL probe found no answer: " + std::string(*error));
        return Failed("the OpenGL probe " + r.Describe());
    }
    if (!answer) return Failed("the OpenGL probe printed no renderer line");
    // PrintableAscii accepts an empty string, so emptiness is tested on its own.
    if (answer->empty()) return Failed("the OpenGL probe read an empty renderer string");
    if (!PrintableAscii(*answer) || answer->size() > kLongestAnswer)
        return Failed("the OpenGL probe printed an unreadable renderer string");
    RendererProbeAnswer a;
    a.glRenderer = std::string(*answer);
    a.kind = IsSoftwareRasteriser(a.glRenderer) ? RendererProbeAnswer::Kind::Software
                                                : RendererProbeAnswer::Kind::Accelerated;
    return a;
}

namespace {
[[noreturn]] void Finish(int status) {
    // std::_Exit need not flush stdio buffers, so without this the line could be lost when stdout
    // is a pipe.
    std::fflush(stdout);
    // The driver's teardown has nothing to add to the answer (and a driver that
    // crashes in it must not turn an answer into a failure).
    std::_Exit(status);
}
}  // namespace

void RunRendererProbe() {
#if defined(__linux__)
    // Never outlive the game that asked.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
#if !defined(__EMSCRIPTEN__)
    // A driver that hangs ends here even if nobody stops it.
    alarm(30);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::printf("error: cannot start SDL video: %s\n", SDL_GetError());
        Finish(1);
    }
    SDL_Window* window =
        SDL_CreateWindow("snoutline renderer probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) {
        std::printf("error: cannot open a hidden OpenGL window: %s\n", SDL_GetError());
        Finish(1);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        std::printf("error: no accelerated renderer: %s\n", SDL_GetError());
        Finish(1);
    }
    std::string gl = GlRendererString(renderer);
    // A line break inside the driver's string would cut the answer short in the parser, which
    // reads line by line.
    for (char& c : gl)
        if (c == '\n' || c == '\r') c = ' ';
    std::printf("%.*s%s\n", int(kAnswer.size()), kAnswer.data(), gl.c_str());
    Finish(0);
}

}  // namespace engine
