// A child process writes a stream of values and reports each acknowledged write
// (its Set returned) through a pipe; the parent kills it with SIGKILL at random
// moments and checks that every acknowledged value is there, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>

#include "TempDir.h"
#include "engine/core/Debug.h"
#include "engine/platform/SqlitePreferences.h"

using namespace engine;

namespace {

// Lengths vary from a few bytes to several pages, so a torn write would show.
std::string Payload(int i) {
    size_t len = 1 + static_cast<size_t>(i * 977) % 9000;
    std::string s(len, ' ');
    for (size_t k = 0; k < len; ++k) s[k] = static_cast<char>('a' + (static_cast<size_t>(i) + k * 7) % 26);
    return std::to_string(i) + ":" + s;
}

[[noreturn]] void Child(const std::filesystem::path& file, int first, int ackFd) {
    auto s = SqlitePreferences::Open(file);
    if (!s) _exit(3);
    for (int i = first;; ++i) {
        if (!s->SetString("k" + std::to_string(i), Payload(i))) _exit(4);
        if (!s->SetInt("last", i)) _exit(4);
        if (!s->SetFloat("half", static_cast<float>(i) + 0.5f)) _exit(4);
        int32_t ack = i;
        if (write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(5);
    }
}

}  // namespace

TEST(PreferencesDurability, SigkillNeverLosesAnAcknowledgedWrite) {
    Debug::SetConsole(false);
    TempDir dir;
    auto file = dir.path / "prefs.db";
    std::mt19937 rng(20240611u);
    std::set<int> acked;
    int next = 0;
    const int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Child(file, next, fds[1]);
        }
        close(fds[1]);
        // Kill after a random number of acknowledgements (0: possibly still opening),
        // then a random further delay inside the next write.
        int wantAcks = std::uniform_int_distribution<int>(0, 12)(rng);
        int got = 0;
        // The highest index this round's writer may have touched, minus one.
        int lastAck = next - 1;
        while (got < wantAcks) {
            int32_t ack;
            ssize_t n = read(fds[0], &ack, sizeof ack);
            ASSERT_EQ(n, static_cast<ssize_t>(sizeof ack)) << "the writer died on its own in round " << round;
            acked.insert(ack);
            lastAck = ack;
            ++got;
        }
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 3000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        // Acknowledgements still in the pipe were sent after their Set returned.
        int32_t ack;
        while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
            acked.insert(ack);
            lastAck = std::max(lastAck, static_cast<int>(ack));
        }
        close(fds[0]);

        auto s = SqlitePreferences::Open(file);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->MovedAside().empty()) << "round " << round << " left a database that had to be moved aside";
        for (int i : acked) ASSERT_EQ(s->GetString("k" + std::to_string(i)), Payload(i)) << "lost or torn k" << i;
        if (!acked.empty()) {
            int maxAcked = *acked.rbegin();
            int last = s->GetInt("last", -1);
            EXPECT_GE(last, maxAcked);
            EXPECT_LE(last, lastAck + 1);
            // The write in flight may have landed, but only whole.
            int in = lastAck + 1;
            if (s->HasKey("k" + std::to_string(in))) {
                EXPECT_EQ(s->GetString("k" + std::to_string(in)), Payload(in));
            }
            EXPECT_FALSE(s->HasKey("k" + std::to_string(in + 1)));
            float half = s->GetFloat("half", -1.0f);
            EXPECT_EQ(half - std::floor(half), 0.5f);
            EXPECT_LE(half, static_cast<float>(last) + 0.5f);
        }
        next = lastAck + 2;
    }
    EXPECT_GT(acked.size(), static_cast<size_t>(kRounds));
    Debug::SetConsole(true);
}
