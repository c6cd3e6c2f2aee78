#include "engine/platform/internal/DeviceXdgOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/platform/internal/PlatformDefaults.h"

namespace engine {

std::unique_ptr<DeviceUrlOpener> MakeDefaultUrlOpener() { return std::make_unique<DeviceXdgOpener>(); }

bool DeviceXdgOpener::Open(const std::string& url, std::string* error) {
    // Double fork: the opener's process is adopted by init, so no zombie is left
    // behind and the game never waits for the browser.
    pid_t child = fork();
    if (child < 0) {
        if (error) *error = std::string("fork failed: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        std::vector<char*> argv{const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()), nullptr};
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "could not start " + program_;
        return false;
    }
    return true;
}

}  // namespace engine
