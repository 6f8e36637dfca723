#include "engine/prefs/PreferencesStore.h"

#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string KeyFor(int round, std::uint32_t index) { return "round" + std::to_string(round) + "/key" + std::to_string(index); }
std::string ValueFor(int round, std::uint32_t index)
{
    return "{\"$content\":" + std::to_string(index * 7 + static_cast<std::uint32_t>(round)) + "}";
}
std::string LastKey(int round) { return "round" + std::to_string(round) + "/last"; }

// The child: writes forever, telling the parent the index of each write once the store returned from it.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int reportFd)
{
    PreferencesStore store;
    if (!store.Open(file).Ok())
        _exit(2);
    for (std::uint32_t index = 0;; ++index) {
        if (!store.SetString(KeyFor(round, index), ValueFor(round, index)) || !store.SetInt(LastKey(round), static_cast<int>(index)))
            _exit(3);
        if (write(reportFd, &index, sizeof index) != static_cast<ssize_t>(sizeof index))
            _exit(4);
    }
}

// Reads one report; false at the end of the pipe. Fails the test instead of hanging if the child stalls.
bool ReadReport(int fd, std::uint32_t& index)
{
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 20'000) != 1) {
        ADD_FAILURE() << "the writer stopped reporting";
        return false;
    }
    return read(fd, &index, sizeof index) == static_cast<ssize_t>(sizeof index);
}

// Kills a writer at random points of its write loop, then checks that the file is sound and holds every
// write the writer saw complete, in this round and all earlier ones.
TEST(PreferencesCrashTest, EveryCompletedWriteSurvivesSigkill)
{
    TempDirectory dir;
    const std::filesystem::path file = dir.Path() / "preferences.sqlite";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 40);
    std::vector<std::uint32_t> completed; // writes reported, per round

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            RunWriter(file, round, pipeFds[1]);
        }
        close(pipeFds[1]);

        const int killAfter = reportsBeforeKill(random);
        std::uint32_t reported = 0;
        std::uint32_t index = 0;
        while (static_cast<int>(reported) < killAfter && ReadReport(pipeFds[0], index))
            ++reported;
        kill(child, SIGKILL);
        while (ReadReport(pipeFds[0], index)) // reports already in the pipe when the child died
            ++reported;
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed on its own: " << status;
        ASSERT_GE(static_cast<int>(reported), killAfter);
        completed.push_back(reported);

        PreferencesStore store;
        const PreferencesOpenResult opened = store.Open(file);
        ASSERT_EQ(opened.status, PreferencesOpenStatus::Opened) << opened.message;
        ASSERT_TRUE(store.CheckIntegrity());
        for (int past = 0; past <= round; ++past) {
            for (std::uint32_t i = 0; i < completed[past]; ++i)
                ASSERT_EQ(store.GetString(KeyFor(past, i)), ValueFor(past, i)) << KeyFor(past, i);
        }
        // The write in flight at the kill may or may not have landed, but nothing after it.
        const int last = store.GetInt(LastKey(round), -1);
        EXPECT_TRUE(last == static_cast<int>(reported) - 1 || last == static_cast<int>(reported)) << last;
        EXPECT_FALSE(store.HasKey(KeyFor(round, reported + 1)));
    }
}

} // namespace
} // namespace engine
