// The play suite: the scripts under tests/play, each a short stretch of play in the city, replayed one after the
// other. Whatever a play does, the city must hold together through it: the hero stays in the world, gets up again
// soon after a knock-down, moves when the script moves him; the camera stays above the ground and out of walls;
// nothing is logged as an error; and there is a hero in every frame.
#include "app/CityReplay.h"
#include "app/InputScript.h"
#include "app/Plays.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace app {
namespace {

// The city's box: its ground spans -500..500 on x and z; nothing lies lower than the river bed (its top at -6; a
// hero seated in a car that lies on the bed sits a little into it, so the bound is the bed's underside).
constexpr float CityHalf = 500.0f, LowestGround = -7.0f, Sky = 200.0f;
// How long a knocked-down or dead hero may stay down before he is up again or brought back.
constexpr int MostFramesDown = 5 * 60;
// A move held this long must take the hero somewhere.
constexpr int MoveFrames = 60;
constexpr float LeastMove = 1.0f;

bool MovesTheHero(const InputScript::Entry& entry)
{
    using engine::KeyCode;
    static constexpr KeyCode Moves[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::UpArrow,
                                        KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
    return std::any_of(entry.keys.begin(), entry.keys.end(),
                       [](KeyCode key) { return std::find(std::begin(Moves), std::end(Moves), key) != std::end(Moves); });
}

// What the trace does not tell, looked at in the live city at the end of every frame.
struct Seen {
    bool down = false;             // the hero lies as a ragdoll or is dead
    bool cameraInWall = false;     // the camera stands inside the city's static geometry
    bool cameraAboveGround = true; // ground lies straight below the camera
};

class PlayWatch final : public engine::EngineSystem {
public:
    PlayWatch()
        : staticWorld((1 << engine::Layers::NameToLayer("Terrain")) | (1 << engine::Layers::NameToLayer("ComplexStaticObject"))
                      | (1 << engine::Layers::NameToLayer("SimpleStaticObject")))
    {
    }

    void RunPhase(engine::FramePhase) override
    {
        Seen seen;
        if (const auto* hero = Game::Character::PlayerInteractionsManager::Player())
            seen.down = hero->IsDead() || hero->CurrentRagdoll() != nullptr;
        if (const engine::Camera* camera = engine::Camera::Main()) {
            const engine::Vector3 at = camera->transform().Position();
            seen.cameraInWall = engine::Physics::CheckSphere(at, 0.05f, staticWorld, engine::QueryTriggerInteraction::Ignore);
            engine::RaycastHit hit;
            seen.cameraAboveGround = engine::Physics::Raycast(at, engine::Vector3::Down(), hit, 1000.0f, staticWorld,
                                                              engine::QueryTriggerInteraction::Ignore);
        }
        frames.push_back(seen);
    }

    std::vector<Seen> frames;

private:
    int staticWorld;
};

void CheckPlay(const Play& play)
{
    const std::filesystem::path file = play.File();
    std::string error;
    const std::optional<InputScript> script = InputScript::Load(file.string(), CityReplay::Frame, error);
    ASSERT_TRUE(script) << error;

    engine::LogCapture log;
    TempDirectory saves;
    const std::unique_ptr<CityReplay> started = play.Start(saves.Path());
    CityReplay& replay = *started;
    auto& watch = replay.Runtime().AddSystem(std::make_unique<PlayWatch>(), {engine::FramePhase::EndOfFrame});
    const std::vector<TracedFrame>& trace = replay.Play();
    ASSERT_EQ(trace.size(), static_cast<std::size_t>(script->FrameCount()));
    ASSERT_EQ(watch.frames.size(), trace.size());

    int down = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const TracedFrame& f = trace[i];
        const Seen& seen = watch.frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_TRUE(f.hero) << "no hero";
        ASSERT_TRUE(std::abs(f.position.x) <= CityHalf && std::abs(f.position.z) <= CityHalf && f.position.y >= LowestGround
                    && f.position.y <= Sky)
            << "the hero left the city: " << f.position.x << ", " << f.position.y << ", " << f.position.z;
        down = seen.down ? down + 1 : 0;
        ASSERT_LE(down, MostFramesDown) << "the hero stays down";
        ASSERT_FALSE(seen.cameraInWall) << "the camera is in a wall at " << f.cameraPosition.x << ", "
                                        << f.cameraPosition.y << ", " << f.cameraPosition.z;
        ASSERT_TRUE(seen.cameraAboveGround) << "the camera is under the ground at " << f.cameraPosition.x << ", "
                                            << f.cameraPosition.y << ", " << f.cameraPosition.z;
    }

    std::size_t from = 0;
    for (const InputScript::Entry& entry : script->Entries()) {
        const std::size_t to = from + static_cast<std::size_t>(entry.frames);
        if (MovesTheHero(entry) && entry.frames >= MoveFrames) {
            EXPECT_GT(engine::Vector3::Distance(trace[from].position, trace[to - 1].position), LeastMove)
                << "told to move from frame " << from << " to " << to << ", the hero stood still";
        }
        from = to;
    }

    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

// One test per play, so that ctest plays them side by side.
class PlayTest : public ::testing::TestWithParam<Play> {};

TEST_P(PlayTest, KeepsTheCityTogether) { CheckPlay(GetParam()); }

INSTANTIATE_TEST_SUITE_P(PlaySuite, PlayTest, ::testing::ValuesIn(ReadPlays()),
                         [](const ::testing::TestParamInfo<Play>& info) { return info.param.script; });

// A list that cannot be read would leave the suite with nothing to play.
TEST(PlaySuiteTest, ThePlaysAreListed) { EXPECT_FALSE(ReadPlays().empty()) << "tests/play/Plays.json"; }

} // namespace
} // namespace app
