#include "engine/prefs/PreferencesStore.h"

#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace engine {
namespace {

// A copy of the game starting: waits for the word to go, opens the store, reports whether it opened
// ('1' or '0'), and keeps the store open until the parent closes `done`.
[[noreturn]] void RunStarter(const std::filesystem::path& file, int go, int report, int done)
{
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO); // the loser's error line is expected
    char word = 0;
    if (read(go, &word, 1) != 1)
        _exit(2);
    // The wait passes by yielding, so a loser gives up quickly without sleeping.
    const PreferencesOpenSettings settings{std::chrono::milliseconds(3000),
                                           [](std::chrono::milliseconds) { std::this_thread::yield(); }};
    PreferencesStore store;
    const char opened = store.Open(file, settings).Ok() ? '1' : '0';
    if (write(report, &opened, 1) != 1)
        _exit(3);
    while (read(done, &word, 1) > 0) {
    }
    _exit(0);
}

TEST(PreferencesLockTest, OfTwoGamesStartedTogetherExactlyOneOpensTheStore)
{
    TempDirectory dir;
    const std::filesystem::path file = dir.Path() / "preferences.sqlite";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round)); // round 0 creates the file, the others open it
        int go[2], report[2], done[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(report), 0);
        ASSERT_EQ(pipe(done), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(go[1]);
                close(report[0]);
                close(done[1]);
                RunStarter(file, go[0], report[1], done[0]);
            }
        }
        close(go[0]);
        close(report[1]);
        close(done[0]);
        ASSERT_EQ(write(go[1], "gg", 2), 2);

        int opened = 0;
        for (int i = 0; i < 2; ++i) {
            pollfd wait{report[0], POLLIN, 0};
            ASSERT_EQ(poll(&wait, 1, 20'000), 1) << "a starter stopped answering";
            char answer = 0;
            ASSERT_EQ(read(report[0], &answer, 1), 1);
            opened += answer == '1';
        }
        EXPECT_EQ(opened, 1);
        close(done[1]);
        close(go[1]);
        close(report[0]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
    }
}

} // namespace
} // namespace engine
