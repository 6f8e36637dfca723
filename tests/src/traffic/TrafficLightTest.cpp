// A traffic light's timetable as the game clock runs: its table walked up and down, the objects of each colour
// switched, lights joining where the clock stands, and tables it cannot run.
#include "support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/traffic/TrafficLight.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;
using Game::Traffic::LightObjects;
using Game::Traffic::TrafficLight;
using LightColor = Game::Traffic::TrafficLightColor;

namespace {

constexpr int Second = 50; // physics steps

class TrafficLightTest : public EngineTest {
protected:
    // A light with one lamp object per entry, named after its colour, made at the current time.
    TrafficLight& Light(const std::vector<std::pair<LightColor, float>>& table, bool redFirst, const std::string& name = "Light")
    {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* light = object->AddComponent<TrafficLight>();
        light->RedFirst = redFirst;
        for (const auto& [color, seconds] : table) {
            GameObject* lamp = GameObject::Create(std::string(EnumName(color)));
            lamp->transform().SetParent(&object->transform());
            light->LightAndObjects.push_back({color, seconds, {lamp}});
        }
        object->SetActive(true);
        return *light;
    }
    static TrafficLight& Standard(TrafficLightTest& test, bool redFirst)
    {
        return test.Light({{LightColor::Red, 10}, {LightColor::Yellow, 2}, {LightColor::Green, 10}}, redFirst);
    }
    // The colours whose lamps are on.
    static std::string Lit(const TrafficLight& light)
    {
        std::string lit;
        for (const LightObjects& entry : light.LightAndObjects)
            for (const auto& object : entry.Objects)
                if (object->ActiveSelf())
                    lit += (lit.empty() ? "" : "+") + object->Name();
        return lit;
    }
    void Until(float time) { Frames(static_cast<int>((time - Time::Now()) * Second + 0.5f)); }
};

TEST_F(TrafficLightTest, TheTableIsWalkedUpAndDownByTheClockEachEndHalvedEachWay)
{
    // red 10, yellow 2, green 10: red first from 0 shows red 5 s, yellow 2, green 10, yellow 2, red 10; green
    // first the other way round; one red first joined at 13 is in an odd cycle walking down from green, which
    // it shows 4 s more, and is then in step with the first
    TrafficLight& redFirst = Standard(*this, true);
    TrafficLight& greenFirst = Standard(*this, false);
    EXPECT_FLOAT_EQ(redFirst.CycleTime(), 12.0f);
    EXPECT_FLOAT_EQ(redFirst.LightAndObjects.front().ActiveTime, 5.0f);
    EXPECT_FLOAT_EQ(redFirst.LightAndObjects[1].ActiveTime, 2.0f);
    EXPECT_FLOAT_EQ(redFirst.LightAndObjects.back().ActiveTime, 5.0f);
    struct Row {
        float at; // in the middle of a window
        const char* redFirst;
        const char* greenFirst;
    };
    const Row rows[] = {{0.5f, "Red", "Green"},    {4.5f, "Red", "Green"},   {5.5f, "Yellow", "Yellow"},
                        {6.5f, "Yellow", "Yellow"}, {7.5f, "Green", "Red"},   {12.5f, "Green", "Red"},
                        {16.5f, "Green", "Red"},   {17.5f, "Yellow", "Yellow"}, {19.5f, "Red", "Green"},
                        {28.5f, "Red", "Green"},   {29.5f, "Yellow", "Yellow"}, {31.5f, "Green", "Red"}};
    TrafficLight* joined = nullptr;
    for (const Row& row : rows) {
        if (!joined && row.at > 13.0f) {
            Until(13.0f);
            joined = &Standard(*this, true);
            EXPECT_EQ(joined->CurrentColor(), LightColor::Green);
        }
        Until(row.at);
        SCOPED_TRACE(row.at);
        EXPECT_EQ(Lit(redFirst), row.redFirst);
        EXPECT_EQ(Lit(greenFirst), row.greenFirst);
        if (joined) {
            EXPECT_EQ(Lit(*joined), row.redFirst);
        }
    }
}

TEST_F(TrafficLightTest, LightsWithTheSameTableAreInStepAndOppositeOnesInOppositePhase)
{
    TrafficLight& along = Standard(*this, true);
    Until(3.0f);
    TrafficLight& further = Standard(*this, true); // made later, further along the street
    TrafficLight& across = Standard(*this, false);
    for (float t = 3.5f; t < 40.0f; t += 1.0f) {
        Until(t);
        SCOPED_TRACE(t);
        EXPECT_EQ(Lit(further), Lit(along));
        if (Lit(along) == "Red") {
            EXPECT_EQ(Lit(across), "Green");
        }
        if (Lit(along) == "Green") {
            EXPECT_EQ(Lit(across), "Red");
        }
    }
}

TEST_F(TrafficLightTest, AHiddenLightShownAgainJoinsWhereTheClockStands)
{
    TrafficLight& light = Standard(*this, true);
    Until(3.0f);
    ASSERT_EQ(Lit(light), "Red");
    light.gameObject().SetActive(false); // its sector went out of the active block
    Until(13.0f);
    light.gameObject().SetActive(true);
    EXPECT_EQ(light.CurrentColor(), LightColor::Green);
    Until(16.9f);
    EXPECT_EQ(Lit(light), "Green");
    Until(17.1f);
    EXPECT_EQ(Lit(light), "Yellow") << "green for 4 s more";
}

TEST_F(TrafficLightTest, AStepToAColourWithoutAnEntryIsDarkForNoTimeAndTheWalkGoesOn)
{
    // index 1 holds green, so the walk's step to yellow (value 1) finds no entry
    TrafficLight& light = Light({{LightColor::Red, 10}, {LightColor::Green, 6}, {LightColor::Green, 6}}, true);
    Until(4.9f);
    ASSERT_EQ(Lit(light), "Red");
    std::vector<std::pair<LightColor, std::string>> steps;
    for (int step = 0; step < 10; ++step) {
        Frames(1);
        if (steps.empty() || steps.back().first != light.CurrentColor())
            steps.emplace_back(light.CurrentColor(), Lit(light));
    }
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], std::make_pair(LightColor::Red, std::string("Red")));
    EXPECT_EQ(steps[1], std::make_pair(LightColor::Yellow, std::string())) << "every lamp off";
    EXPECT_EQ(steps[2].first, LightColor::Green);
    EXPECT_FALSE(steps[2].second.empty());
}

TEST_F(TrafficLightTest, ATableItCannotRunIsNamedOnceAndTheLightStaysDark)
{
    struct Case {
        std::vector<std::pair<LightColor, float>> table;
        const char* message;
    };
    const Case cases[] = {
        {{}, "The traffic light \"Broken\" has an empty table; it stays dark"},
        {{{LightColor::Red, 10}, {LightColor::Yellow, -2}, {LightColor::Green, 10}}, "The traffic light \"Broken\" shows Yellow for -2 s; it stays dark"},
        {{{LightColor::Red, 0}, {LightColor::Yellow, 0}, {LightColor::Green, 0}}, "The traffic light \"Broken\" has a cycle of 0 s; it stays dark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LogCapture log;
        TrafficLight& light = Light(c.table, true, "Broken");
        Frames(3 * Second);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        EXPECT_FALSE(light.Working());
        EXPECT_EQ(Lit(light), "");
        EXPECT_EQ(light.CurrentColor(), LightColor::None);
    }
}

} // namespace
