/*
 * Tests the queue that lets any thread hand work to the main thread. Run appends an item, and each
 * frame the executer takes items from the front up to RunsPerFrame, so a burst is spread over
 * several frames while its order is kept. The tests count what has run after each frame and cover
 * items that queue more work, items that throw, scene loads and posting from several threads.
 */
#include "src/core/MainThreadExecuter.h"

#include "support/EngineTest.h"

#include "engine/core/SceneManager.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using Game::GlobalComponent::MainThreadExecuter;

namespace {

class MainThreadExecuterTest : public EngineTest {};

TEST_F(MainThreadExecuterTest, TwelveItemsRunFiveFiveAndTwoOverThreeFramesInOrder)
{
    MainThreadExecuter& executer = MainThreadExecuter::Create();
    std::vector<int> ran;
    for (int i = 0; i < 12; ++i)
        executer.Run([&ran, i] { ran.push_back(i); });
    // Running totals after each frame, not counts per frame: 5, 10, 12 means five, five and two
    // items, and the fourth frame adds none.
    std::vector<std::size_t> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        perFrame.push_back(ran.size());
    }
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{5, 10, 12, 12}));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(MainThreadExecuterTest, ItemsQueuedByARunningItemRunInTheSameFrameWithinTheLimit)
{
    MainThreadExecuter& executer = MainThreadExecuter::Create();
    std::vector<int> ran;
    // Each run queues the next, so the queue never empties and only the limit of five ends the
    // frame. The function captures itself by reference and must outlive the frames that run it.
    std::function<void()> chain = [&] {
        ran.push_back(static_cast<int>(ran.size()));
        executer.Run(chain);
    };
    executer.Run(chain);
    Frames(1);
    EXPECT_EQ(ran.size(), 5u);
    Frames(1);
    EXPECT_EQ(ran.size(), 10u);
}

TEST_F(MainThreadExecuterTest, AThrowingItemEndsTheFramesTurnAndTheRestRunNextFrame)
{
    MainThreadExecuter& executer = MainThreadExecuter::Create();
    std::vector<int> ran;
    executer.Run([&] { ran.push_back(0); });
    executer.Run([] { throw std::runtime_error("callback failed"); });
    executer.Run([&] { ran.push_back(2); });
    engine::LogCapture log;
    Frames(1);
    // The item behind the failing one waits for the next frame. The failing item is already off
    // the queue by then, so it is not retried and cannot block the rest.
    EXPECT_EQ(ran, std::vector<int>{0});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 2}));
}

// The executer made at start-up is there before any scene and stays through scene loads, so work posted
// early is not lost.
TEST_F(MainThreadExecuterTest, TheStartUpExecuterTakesWorkBeforeAnySceneAndKeepsItAcrossLoads)
{
    EXPECT_EQ(MainThreadExecuter::Instance(), nullptr);
    MainThreadExecuter& executer = MainThreadExecuter::Create();
    // Creating again returns the existing executer, so there is never a second queue.
    EXPECT_EQ(&MainThreadExecuter::Create(), &executer);
    bool ran = false;
    MainThreadExecuter::Instance()->Run([&] { ran = true; });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Extra").IsValid());
    Frames(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(MainThreadExecuter::Instance(), &executer);

    engine::Object::Destroy(&executer.gameObject());
    Frames(1);
    EXPECT_EQ(MainThreadExecuter::Instance(), nullptr);
}

// Other threads post while the main thread runs frames: every item runs once, on the main thread, each
// thread's items in the order that thread posted them.
TEST_F(MainThreadExecuterTest, ItemsPostedFromSeveralThreadsAllRunOnTheMainThreadInTheirOrder)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    MainThreadExecuter& executer = MainThreadExecuter::Create();
    executer.RunsPerFrame = 7;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(Threads); // touched by the main thread only
    // A plain bool is enough as long as items run on the main thread, which is the very thing it
    // checks; finished is written by the posters and so is atomic.
    bool offMainThread = false;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t) {
        // The thread number is captured by value, because the loop changes it while earlier
        // threads are still running.
        posters.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                MainThreadExecuter::Instance()->Run([&, t, i] {
                    offMainThread |= std::this_thread::get_id() != mainThread;
                    seen[t].push_back(i);
                });
            }
            ++finished;
        });
    }
    // Frames go on while the posters post; then as many as the rest of the queue needs.
    while (finished < Threads)
        Frames(1);
    // Joining first guarantees that nothing more is posted before the remaining frames are counted
    // out.
    for (auto& poster : posters)
        poster.join();
    // Enough even if nothing had run yet: 800 / 7 is 114 in whole numbers, plus 1 is 115 frames,
    // which can take 805 items.
    Frames(Threads * PerThread / executer.RunsPerFrame + 1);
    EXPECT_FALSE(offMainThread);
    for (int t = 0; t < Threads; ++t) {
        ASSERT_EQ(seen[t].size(), std::size_t{PerThread}) << t;
        // Order is checked within one thread's items only; how items of different threads
        // interleave is left open.
        for (int i = 0; i < PerThread; ++i)
            ASSERT_EQ(seen[t][i], i) << t;
    }
}

} // namespace
