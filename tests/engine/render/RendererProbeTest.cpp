// What a renderer probe child printed, read into an answer: only a clean, whole line
// from a child that ended well is believed.
#include <gtest/gtest.h>

#include <csignal>

#include "engine/render/RendererProbe.h"

namespace engine {
namespace {

using End = ChildProcess::Result::End;
using Kind = RendererProbeAnswer::Kind;

TEST(RendererProbe, ReadsTheChildsAnswer) {
    // For a child that exited, the code is its exit status; for one that was signalled, it is the
    // signal number.
    struct Case {
        const char* what;
        End end;
        int code;
        std::string output;
        Kind kind;
        const char* glRenderer;  // the answer, or a piece of the failure's reason
    };
    // The answer is looked for line by line, so chatter before and after it does no harm, but its
    // line must end in a newline: "gl-renderer: llvmpi" without one may be cut short and is no
    // answer. How the child ended outranks what it printed, so a good line with status 1 or a
    // crash still fails. When the child printed an error line of its own, the reason carries that
    // text.
    const Case cases[] = {
        {"llvmpipe", End::Exited, 0, "gl-renderer: llvmpipe (LLVM 15.0.6, 256 bits)\n", Kind::Software,
         "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"a GPU", End::Exited, 0, "gl-renderer: NVIDIA GeForce GTX 1080/PCIe/SSE2\n", Kind::Accelerated,
         "NVIDIA GeForce GTX 1080/PCIe/SSE2"},
        {"driver chatter around the answer", End::Exited, 0,
         "libEGL warning: something\ngl-renderer: Mesa Intel(R) UHD Graphics 620 (KBL GT2)\nbye\n", Kind::Accelerated,
         "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
        {"empty string", End::Exited, 0, "gl-renderer: \n", Kind::Failed, "empty"},
        {"nothing at all", End::Exited, 0, "", Kind::Failed, "no renderer line"},
        {"garbage", End::Exited, 0,
         "\x7f"
         "ELF\x02\x01\x01\n\xff\xfe",
         Kind::Failed, "no renderer line"},
        {"binary in the answer", End::Exited, 0, "gl-renderer: llvm\x01pipe\xff\n", Kind::Failed, "unreadable"},
        {"an answer too long to be one", End::Exited, 0, "gl-renderer: " + std::string(300, 'A') + "\n", Kind::Failed,
         "unreadable"},
        {"cut off before the line ended", End::Exited, 0, "gl-renderer: llvmpi", Kind::Failed, "no renderer line"},
        {"no renderer there", End::Exited, 1, "error: no accelerated renderer: no GL\n", Kind::Failed,
         "no accelerated renderer: no GL"},
        {"an answer but a failing status", End::Exited, 1, "gl-renderer: NVIDIA\n", Kind::Failed,
         "exited with status 1"},
        {"crashed after answering", End::Signalled, SIGSEGV, "gl-renderer: NVIDIA\n", Kind::Failed, "signal 11"},
        {"time-out", End::TimedOut, 10000, "", Kind::Failed, "no answer in time"},
    };
    for (const Case& c : cases) {
        // The result is filled in by hand, so no child process or graphics driver is needed and
        // each ending can be tried exactly.
        ChildProcess::Result r;
        r.end = c.end;
        r.code = c.code;
        r.output = c.output;
        const RendererProbeAnswer a = ParseRendererProbeAnswer(r);
        EXPECT_EQ(a.kind, c.kind) << c.what;
        if (c.kind == Kind::Failed) {
            // A failed answer leaves the renderer name empty, even when the output held a
            // plausible one, so a caller cannot pick up a name that was not believed.
            EXPECT_TRUE(a.glRenderer.empty()) << c.what;
            // For failures the column holds only a piece of the reason, hence a search; a
            // successful name must match in full, without its prefix or newline.
            EXPECT_NE(a.reason.find(c.glRenderer), std::string::npos) << c.what << ": " << a.reason;
        } else {
            EXPECT_EQ(a.glRenderer, c.glRenderer) << c.what;
        }
    }
}

}  // namespace
}  // namespace engine
