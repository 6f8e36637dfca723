#include "support/EngineTest.h"

#include "engine/core/Time.h"
#include "src/core/OneFrameFixedUpdate.h"

#include <vector>

using namespace engine;
using Game::OneFrameFixedUpdate;

namespace {
// Asks both questions in every physics step and keeps the answers of the current frame.
struct StepProbe : Component {
    OneFrameFixedUpdate counting;
    OneFrameFixedUpdate plain;
    std::vector<bool> countingAnswers;
    std::vector<bool> plainAnswers;
    void FixedUpdate() override
    {
        countingAnswers.push_back(counting.IsSameFrameCountFrame());
        plainAnswers.push_back(plain.IsSameFrame());
    }
    void Clear()
    {
        countingAnswers.clear();
        plainAnswers.clear();
    }
};

class OneFrameFixedUpdateTest : public EngineTest {};
} // namespace

TEST_F(OneFrameFixedUpdateTest, LaterStepsOfOneFrameAreTheSameFrameAndAreCounted)
{
    auto* probe = GameObject::Create("Probe")->AddComponent<StepProbe>();
    const float step = Time::FixedDeltaTime();

    Frames(1, 3 * step);
    EXPECT_EQ(probe->countingAnswers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(probe->plainAnswers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(probe->counting.FixedCounts(), 3);
    EXPECT_EQ(probe->plain.FixedCounts(), 1); // only the counting form counts

    probe->Clear();
    Frames(1, step);
    EXPECT_EQ(probe->countingAnswers, (std::vector<bool>{false}));
    EXPECT_EQ(probe->counting.FixedCounts(), 1);
}

TEST_F(OneFrameFixedUpdateTest, BeforeTheFirstFrameEveryCallIsTheSameFrame)
{
    OneFrameFixedUpdate counter;
    EXPECT_TRUE(counter.IsSameFrameCountFrame()); // no frame has been rendered: frame 0, as remembered at start
    EXPECT_EQ(counter.FixedCounts(), 2);
}
