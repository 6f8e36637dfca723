#include "src/ui/widgets/FPSCounter.h"

#include "support/EngineTest.h"

#include "engine/ui/Text.h"

using namespace engine;
using Game::FPSCounter;

namespace {

class FPSCounterTest : public EngineTest {
protected:
    FPSCounterTest()
    {
        GameObject* object = GameObject::Create("FPS");
        text = object->AddComponent<ui::Text>();
        text->SetText("-");
        counter = object->AddComponent<FPSCounter>();
    }

    ui::Text* text = nullptr;
    FPSCounter* counter = nullptr;
};

TEST_F(FPSCounterTest, ThirtyFramesInAHalfSecondPeriodShowSixty)
{
    // The first frame starts the period and counts; 28 more stay inside it; the 30th ends it.
    Frames(1, 0.01f);
    Frames(28, 0.01f);
    EXPECT_EQ(text->GetText(), "-");
    Frames(1, 0.3f);
    EXPECT_EQ(counter->CurrentFps(), 60);
    EXPECT_EQ(text->GetText(), "60 FPS");
}

TEST_F(FPSCounterTest, TheNextPeriodStartsWhereTheLastEndedAndCountsAfresh)
{
    Frames(1, 0.01f);
    Frames(1, 0.6f); // ends the first period at 0.5 s: 2 frames
    EXPECT_EQ(text->GetText(), "4 FPS");
    // The second period ends at 1.0 s, and the clock is at 0.61 s.
    Frames(9, 0.04f);
    EXPECT_EQ(text->GetText(), "4 FPS");
    Frames(2, 0.04f);
    EXPECT_EQ(text->GetText(), "22 FPS");
}

TEST_F(FPSCounterTest, APeriodThatIsNotPositiveShowsNothing)
{
    counter->fpsMeasurePeriod = 0.0f;
    Frames(5, 0.1f);
    EXPECT_EQ(text->GetText(), "-");
}

TEST(FPSCounterFormat, TheNumberTakesThePlaceOfTheFirstPlaceholder)
{
    EXPECT_EQ(FPSCounter::Format("{0} FPS", 60), "60 FPS");
    EXPECT_EQ(FPSCounter::Format("fps: {0} / {0}", 7), "fps: 7 / {0}");
    EXPECT_EQ(FPSCounter::Format("FPS", 7), "FPS");
}

} // namespace
