#pragma once
// A short-lived helper program run beside the game. Its standard output is read without
// ever blocking the caller (poll it once a frame), and a child that outlives its time-out
// is killed and reaped, so nothing hangs and no zombie is left.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ChildProcess {
public:
    struct Settings {
        // The program (a path, not looked up in PATH) and its arguments.
        std::vector<std::string> command;
        // Set for the child on top of this process's environment.
        std::vector<std::pair<std::string, std::string>> environment;
        std::chrono::milliseconds timeout{10000};
        // Bytes of standard output kept; more is read and dropped, so the child never
        // stalls on a full pipe.
        size_t maxOutput = 4096;
    };
    struct Result {
        enum class End { Exited, Signalled, TimedOut };
        End end = End::Exited;
        int code = 0;  // the exit status, or the signal that ended it
        std::string output;
        bool truncated = false;  // it printed more than maxOutput
        // "exited with status 1", "was killed by signal 11", "gave no answer within 10 s".
        std::string Describe() const;
    };

    // Starts it with standard input and error on /dev/null, standard output on a pipe
    // and no other descriptor of this process. Null and `error` set when it cannot start.
    static std::unique_ptr<ChildProcess> Start(const Settings& settings, std::string* error);
    // A child still running is killed and reaped.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what it printed and looks at it without waiting. Its result once it has
    // ended or its time ran out (then it was killed), the same every call after that.
    std::optional<Result> Poll();
    // True once the process is gone for good (reaped). A child killed at its time-out
    // can take a moment more; keep polling.
    bool Reaped() const { return reaped_; }
    int Pid() const { return pid_; }

private:
    ChildProcess() = default;
    void Read();
    void Reap(bool wait);
    int pid_ = -1;
    int out_ = -1;  // the pipe's reading end; -1 once closed
    bool reaped_ = false;
    int status_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::milliseconds timeout_{0};
    size_t maxOutput_ = 0;
    std::optional<Result> result_;
    std::string output_;
    bool truncated_ = false;
};

}  // namespace engine
