// Helper programs run beside the game: their output read without blocking, their end
// told apart (status, signal, time-out), and nothing left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "engine/platform/ChildProcess.h"

namespace engine {
namespace {

using End = ChildProcess::Result::End;

ChildProcess::Settings Shell(const std::string& script, int timeoutMs = 10000) {
    ChildProcess::Settings s;
    s.command = {"/bin/sh", "-c", script};
    s.timeout = std::chrono::milliseconds(timeoutMs);
    return s;
}

// Polls as a frame loop would, until the result is in and the process is gone.
ChildProcess::Result Finish(ChildProcess& c) {
    std::optional<ChildProcess::Result> r;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((!r || !c.Reaped()) && std::chrono::steady_clock::now() < giveUp) {
        r = c.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(r && c.Reaped()) << "the child never finished";
    return r.value_or(ChildProcess::Result{});
}

bool GoneForGood(int pid) {
    // Reaped: not even a zombie of ours is left to wait for.
    return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(ChildProcess, ReadsOutputAndTellsHowItEnded) {
    struct Case {
        const char* script;
        End end;
        int code;
        const char* output;
    };
    const Case cases[] = {
        {"printf 'one\\ntwo\\n'", End::Exited, 0, "one\ntwo\n"},
        {"echo half; exit 3", End::Exited, 3, "half\n"},
        {"printf 'cut'; kill -SEGV $$", End::Signalled, SIGSEGV, "cut"},
        // Its own standard error and input are not ours: nothing shows, nothing waits.
        {"echo noise >&2; cat; echo done", End::Exited, 0, "done\n"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto child = ChildProcess::Start(Shell(c.script), &error);
        ASSERT_TRUE(child) << error;
        const ChildProcess::Result r = Finish(*child);
        EXPECT_EQ(r.end, c.end) << c.script;
        EXPECT_EQ(r.code, c.code) << c.script;
        EXPECT_EQ(r.output, c.output) << c.script;
        EXPECT_TRUE(GoneForGood(child->Pid())) << c.script;
    }
}

TEST(ChildProcess, PassesTheEnvironmentItIsGiven) {
    setenv("SNOUT_CHILD_TEST_KEPT", "ours", 1);
    setenv("SNOUT_CHILD_TEST_SET", "old", 1);
    ChildProcess::Settings s = Shell("echo \"$SNOUT_CHILD_TEST_KEPT $SNOUT_CHILD_TEST_SET\"");
    s.environment = {{"SNOUT_CHILD_TEST_SET", "new"}};
    std::string error;
    auto child = ChildProcess::Start(s, &error);
    ASSERT_TRUE(child) << error;
    EXPECT_EQ(Finish(*child).output, "ours new\n");
    unsetenv("SNOUT_CHILD_TEST_KEPT");
    unsetenv("SNOUT_CHILD_TEST_SET");
}

TEST(ChildProcess, AHangingChildIsKilledAndReapedAtItsTimeOut) {
    std::string error;
    // Long enough for the shell to say something first, even on a busy machine.
    auto child = ChildProcess::Start(Shell("echo started; exec sleep 30", 1500), &error);
    ASSERT_TRUE(child) << error;
    const auto start = std::chrono::steady_clock::now();
    // Never blocks: the first look comes back at once with nothing.
    EXPECT_FALSE(child->Poll());
    const ChildProcess::Result r = Finish(*child);
    EXPECT_EQ(r.end, End::TimedOut);
    EXPECT_EQ(r.output, "started\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(GoneForGood(child->Pid()));
    // The result stays as it was.
    ASSERT_TRUE(child->Poll());
    EXPECT_EQ(child->Poll()->end, End::TimedOut);
}

TEST(ChildProcess, AFloodOfOutputIsCappedWithoutStallingTheChild) {
    ChildProcess::Settings s = Shell("head -c 1000000 /dev/zero | tr '\\0' x; echo; echo end");
    s.maxOutput = 100;
    std::string error;
    auto child = ChildProcess::Start(s, &error);
    ASSERT_TRUE(child) << error;
    const ChildProcess::Result r = Finish(*child);
    EXPECT_EQ(r.end, End::Exited);
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(r.output, std::string(100, 'x'));
}

TEST(ChildProcess, OneThatCannotStartSaysWhyAndOneDroppedEarlyIsStopped) {
    std::string error;
    ChildProcess::Settings s;
    s.command = {"/nonexistent/snoutline-probe"};
    EXPECT_FALSE(ChildProcess::Start(s, &error));
    EXPECT_NE(error.find("/nonexistent/snoutline-probe"), std::string::npos) << error;
    s.command = {"sh"};  // no path: nothing is looked up
    EXPECT_FALSE(ChildProcess::Start(s, &error));

    auto child = ChildProcess::Start(Shell("exec sleep 30"), &error);
    ASSERT_TRUE(child) << error;
    const int pid = child->Pid();
    child.reset();
    EXPECT_TRUE(GoneForGood(pid));
}

}  // namespace
}  // namespace engine
