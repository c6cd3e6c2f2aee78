/*
 * Runs a program as a child process, collects its standard output through a pipe and reports how
 * it ended, without blocking the caller. Start spawns the child and sets its deadline; the owner
 * then calls Poll until it returns a result. Each Poll drains the pipe, checks for the child's
 * exit and kills it once the deadline has passed. The result is kept, so later calls return the
 * same answer. Destroying the object kills and reaps a child that is still running.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace engine {

std::string ChildProcess::Result::Describe() const {
    char buf[96];
    switch (end) {
        case End::Exited:
            std::snprintf(buf, sizeof buf, "exited with status %d", code);
            break;
        case End::Signalled:
            std::snprintf(buf, sizeof buf, "was killed by signal %d (%s)", code, strsignal(code));
            break;
        case End::TimedOut:
            return "gave no answer in time and was stopped";
    }
    return buf;
}

#if defined(__EMSCRIPTEN__)

// The page has no processes to start (and so never reads what a desktop child keeps).
#pragma clang diagnostic ignored "-Wunused-private-field"
std::unique_ptr<ChildProcess> ChildProcess::Start(const Settings&, std::string* error) {
    if (error) *error = "no child processes in the browser";
    return nullptr;
}
ChildProcess::~ChildProcess() = default;
std::optional<ChildProcess::Result> ChildProcess::Poll() { return result_; }
void ChildProcess::Read() {}
void ChildProcess::Reap(bool) {}

#else

std::unique_ptr<ChildProcess> ChildProcess::Start(const Settings& s, std::string* error) {
    // posix_spawn does not search PATH, so the program must be given with a slash in it.
    if (s.command.empty() || s.command[0].find('/') == std::string::npos) {
        if (error) *error = "no program path to run";
        return nullptr;
    }
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the dup2 onto descriptor 1 below makes
    // a copy without that flag.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        if (error) *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    // Only our reading end is non-blocking, so Poll never waits; the child's writes still block
    // normally.
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);

    std::vector<char*> argv;
    for (const std::string& a : s.command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Our environment with the given variables replaced or added.
    std::vector<std::string> set;
    // All strings are built before their pointers are taken below, since growing the vector could
    // move them.
    for (const auto& [name, value] : s.environment) set.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (char** e = environ; e && *e; ++e) {
        bool replaced = false;
        // The '=' check stops a name from matching a longer one: PATH does not replace PATHEXT=...
        for (const auto& [name, value] : s.environment)
            if (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=') replaced = true;
        if (!replaced) envp.push_back(*e);
    }
    for (std::string& v : set) envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input is empty at once and error output is discarded; only standard output reaches the pipe.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Descriptors the game opened without close-on-exec (the data folder's lock, a
    // device) stay ours.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals survive an exec, so the child gets an empty mask and default
    // handling instead of ours. Both settings take effect only through the flags below.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // While we held a writing end, the reading end would never report end of output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        // posix_spawn returns the error number, so `rc` is used here and not errno.
        if (error) *error = "cannot run " + s.command[0] + ": " + std::strerror(rc);
        return nullptr;
    }
    std::unique_ptr<ChildProcess> c(new ChildProcess());
    c->pid_ = pid;
    c->out_ = fds[0];
    c->timeout_ = s.timeout;
    c->deadline_ = std::chrono::steady_clock::now() + s.timeout;
    c->maxOutput_ = s.maxOutput;
    return c;
}

ChildProcess::~ChildProcess() {
    if (!reaped_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        // Waiting is short after SIGKILL, which cannot be caught, and it leaves no zombie behind.
        Reap(true);
    }
    if (out_ >= 0) close(out_);
}

void ChildProcess::Read() {
    char buf[1024];
    while (out_ >= 0) {
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n > 0) {
            // Reading goes on past the limit, or the child would block on a full pipe. With a
            // limit of 1500 and 1024 bytes kept, another 1024 leave room for 476; the rest is
            // dropped and marked as truncated.
            const size_t room = maxOutput_ > output_.size() ? maxOutput_ - output_.size() : 0;
            output_.append(buf, std::min(room, size_t(n)));
            if (size_t(n) > room) truncated_ = true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // End of output, or nothing more for now.
            if (n == 0 || errno != EAGAIN) {
                close(out_);
                out_ = -1;
            }
            return;
        }
    }
}

void ChildProcess::Reap(bool wait) {
    // A pid of 0 or below would make waitpid address a group of children.
    if (reaped_ || pid_ <= 0) return;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid_, &status, wait ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    // ECHILD means there is no child left to collect; marking it reaped keeps later code from
    // signalling a pid that may belong to another process. With WNOHANG a running child gives 0
    // and nothing changes.
    if (r == pid_ || (r < 0 && errno == ECHILD)) {
        reaped_ = true;
        status_ = status;
    }
}

std::optional<ChildProcess::Result> ChildProcess::Poll() {
    // Runs even when a result exists: a child killed on timeout may not have been reaped yet, and
    // a later Poll collects it here.
    if (!reaped_) {
        Read();
        Reap(false);
    }
    if (result_) return result_;
    Result r;
    if (reaped_) {
        // The child may have written between the first Read and its exit.
        Read();  // what is left in the pipe
        if (WIFSIGNALED(status_)) {
            r.end = Result::End::Signalled;
            r.code = WTERMSIG(status_);
        } else {
            r.end = Result::End::Exited;
            r.code = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
        }
    } else if (std::chrono::steady_clock::now() >= deadline_) {
        // An unreaped child keeps its pid, so the signal cannot hit another process.
        kill(pid_, SIGKILL);
        Reap(false);
        r.end = Result::End::TimedOut;
        r.code = int(timeout_.count());
    } else {
        return std::nullopt;
    }
    // A process started by the child may still hold the writing end, so the end of output is not
    // awaited.
    if (out_ >= 0) {
        close(out_);
        out_ = -1;
    }
    // Moves the collected text out, so this part must run only once; the `result_` check above
    // ensures that.
    r.output = std::move(output_);
    r.truncated = truncated_;
    result_ = std::move(r);
    return result_;
}

#endif

}  // namespace engine
