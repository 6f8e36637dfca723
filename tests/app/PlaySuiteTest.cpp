// The play suite: the scripts under tests/play, each a short stretch of play in the city, replayed one after the
// other. Whatever a play does, the city must hold together through it: the hero stays in the world, gets up again
// soon after a knock-down, moves when the script moves him; the camera stays above the ground and out of walls;
// nothing is logged as an error; and there is a hero in every frame.
#include "app/CityReplay.h"
#include "app/InputScript.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/BaseProfile.h"
#include "src/progress/PlayerInfoManager.h"

#include "engine/core/Data.h"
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
#include <fstream>
#include <sstream>

namespace app {
namespace {

const std::filesystem::path Plays = CITY_PLAYS;

// The city's box: its ground spans -500..500 on x and z; nothing lies lower than the river bed.
constexpr float CityHalf = 500.0f, RiverBed = -6.0f, Sky = 200.0f;
// How long a knocked-down or dead hero may stay down before he is up again or brought back.
constexpr int MostFramesDown = 5 * 60;
// A move held this long must take the hero somewhere.
constexpr int MoveFrames = 60;
constexpr float LeastMove = 1.0f;

struct Play {
    std::string script;
    std::optional<engine::Vector3> at; // where the hero starts; his own start when missing
    float yaw = 0;
    std::optional<int> money; // the player's saved money; a fresh profile's none when missing
};

void PrintTo(const Play& play, std::ostream* out) { *out << play.script; }

std::vector<Play> ReadPlays()
{
    std::ifstream file(Plays / "Plays.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto document = engine::DataDocument::Parse(text.str());
    std::vector<Play> plays;
    if (!document)
        return plays;
    const engine::DataNode list = document->Root();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const engine::DataNode entry = list[i];
        Play play{entry["script"].AsString(), std::nullopt, entry["yaw"].AsFloat(), std::nullopt};
        if (entry.Has("at")) {
            const engine::DataNode at = entry["at"];
            play.at = engine::Vector3(at[std::size_t{0}].AsFloat(), at[std::size_t{1}].AsFloat(), at[std::size_t{2}].AsFloat());
        }
        if (entry.Has("money"))
            play.money = entry["money"].AsInt();
        plays.push_back(play);
    }
    return plays;
}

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
    const std::filesystem::path file = Plays / (play.script + ".json");
    std::string error;
    const std::optional<InputScript> script = InputScript::Load(file.string(), CityReplay::Frame, error);
    ASSERT_TRUE(script) << error;

    TempDirectory saves;
    if (play.money) {
        TestProfile saved(saves.Path());
        Game::BaseProfile::StoreValue(*play.money, Game::PlayerInfoManager::SavedKey(Game::PlayerInfoType::Money));
    }
    engine::LogCapture log;
    CityReplay replay(CityReplay::ScriptFile{file, play.script}, "Game", saves.Path());
    if (play.at)
        replay.PlaceHero(*play.at, play.yaw);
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
        ASSERT_TRUE(std::abs(f.position.x) <= CityHalf && std::abs(f.position.z) <= CityHalf && f.position.y >= RiverBed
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
