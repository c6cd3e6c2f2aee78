// The real snoutline executable, run headless as tools and players run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "RunLog.h"

namespace {
// One finished run. status holds what RunCommand gives and starts at -1, so a run that never
// happened cannot pass for exit status 0.
struct Result {
    int status = -1;
    std::string err;
};

// The folder is made on the first call and shared by the tests of this process, so each test picks
// file and data folder names that no other test uses.
std::string Temp(const std::string& name) {
    static const std::string dir = testing_support::MakeTempDir("driver");
    return dir + "/" + name;
}

// Blocks until the executable ends. The shell splits args at spaces, and each run overwrites the
// same standard error file, so the text is read back before the next run can replace it.
Result RunExe(const std::string& args) {
    std::string errFile = Temp("driver-stderr.txt");
    Result r;
    r.status = testing_support::RunCommand(std::string(SNOUT_EXE) + " " + args + " 2>" + errFile);
    r.err = testing_support::ReadFile(errFile);
    return r;
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before its path is handed to the executable.
std::string Write(const std::string& name, const std::string& text) {
    std::string p = Temp(name);
    std::ofstream(p) << text;
    return p;
}
}  // namespace

TEST(Executable, ScriptToItsEndExitsZeroAndWritesTheEventLog) {
    std::string script = Write("ok.jsonl", "{\"wait\": 0.5}\n{\"press\": [0, 0]}\n{\"release\": true}\n");
    std::string log = Temp("ok-events.jsonl");
    Result r = RunExe("--headless --script " + script + " --event-log " + log + " --data-dir " + Temp("data"));
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(log);
    EXPECT_TRUE(in.good()) << "the event log was not written";
}

TEST(Executable, TimedOutUntilExitsOne) {
    std::string script = Write("until.jsonl", "{\"until\": \"NeverHappens\", \"timeout\": 0.5}\n");
    Result r = RunExe("--headless --script " + script + " --data-dir " + Temp("data-until"));
    EXPECT_EQ(r.status, 1);
    // The message gives the script's file name and the line of the step that timed out, counted
    // from 1.
    EXPECT_NE(r.err.find("until.jsonl:1:"), std::string::npos) << r.err;
}

TEST(Executable, BadScriptOrCommandLineExitsTwoWithAMessage) {
    std::string script = Write("bad.jsonl", "{\"wait\": 1}\n{\"wiat\": 1}\n");
    Result r = RunExe("--headless --script " + script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad.jsonl:2: unknown step \"wiat\""), std::string::npos) << r.err;

    r = RunExe("--headless --script " + Temp("does-not-exist.jsonl"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot read the script"), std::string::npos) << r.err;

    r = RunExe("--bogus");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown argument \"--bogus\""), std::string::npos) << r.err;
}

TEST(Executable, ASecondCopyOnTheSameDataFolderSaysSoAndExits) {
    const std::string data = Temp("data-shared");
    const std::string lockFile = data + "/snoutline.lock";
    // The first copy plays on until it is killed.
    const std::string forever = Write("forever.jsonl", "{\"until\": \"NeverHappens\", \"timeout\": 3600}\n");
    // Started with fork and exec rather than RunExe, which would wait for it to end. Without a
    // shell in between, the child's process id is the game's own and can be compared with the one
    // in the lock file.
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::freopen("/dev/null", "w", stderr);
        ::execl(SNOUT_EXE, SNOUT_EXE, "--headless", "--script", forever.c_str(), "--data-dir", data.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Never left running, whatever fails below.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            // A pid of 0 or less would make kill signal a whole group of processes. waitpid
            // collects the killed child so that no zombie remains.
            if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } reaper{first};
    // Reads the process id from the lock file. It gives 0 while the file is missing or holds no
    // number yet, which never equals a real child.
    auto owner = [&] {
        std::ifstream in(lockFile);
        long pid = 0;
        in >> pid;
        return pid;
    };
    // Polls every 10 ms, 1000 times at most, so the first copy has about 10 seconds to take the
    // folder.
    for (int i = 0; i < 1000 && owner() != first; ++i) ::usleep(10000);
    ASSERT_EQ(owner(), first) << "the first copy did not take the data folder";

    const std::string quit = Write("quit.jsonl", "{\"quit\": true}\n");
    // The script quits at once, so a second copy that did get in would end with status 0 instead
    // of hanging the test.
    Result second = RunExe("--headless --script " + quit + " --data-dir " + data);
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.err.find("another copy of the game (process " + std::to_string(first) + ") is using " + data),
              std::string::npos)
        << second.err;
    // The refused copy must leave the lock as it was, still naming the first process.
    EXPECT_EQ(owner(), first);

    // Killed, the first copy leaves a stale lock: the next copy takes the folder over.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    // The child is already collected and the system may give its number to another process, so the
    // Reaper must not signal it again.
    reaper.pid = 0;
    Result third = RunExe("--headless --script " + quit + " --data-dir " + data);
    EXPECT_EQ(third.status, 0) << third.err;
}
