// The real snoutline executable, run headless as tools and players run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {
struct Result {
    int status = -1;
    std::string err;
};

// A folder of this process's own: tests run in parallel, several builds at once.
std::string Temp(const std::string& name) {
    static const std::string dir = [] {
        std::string tmpl = ::testing::TempDir() + "/snout-driver-XXXXXX";
        char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : ::testing::TempDir().c_str());
    }();
    return dir + "/" + name;
}

Result RunExe(const std::string& args) {
    std::string errFile = Temp("driver-stderr.txt");
    std::string cmd = std::string(SNOUT_EXE) + " " + args + " 2>" + errFile;
    int raw = std::system(cmd.c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    return r;
}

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
    Result r = RunExe("--headless --script " + script);
    EXPECT_EQ(r.status, 1);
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
