/*
 * Plays an input script against a loaded scene inside the test process and turns the frame trace
 * it writes into TracedFrame values. The constructor sets up process-wide state (data directory,
 * random seed, input), then hands the script player and the trace writer to the runtime and loads
 * the scene. Play steps that runtime and afterwards reads the lines added to the trace file.
 * Placing the hero or the car belongs between construction and the first Play. The destructor
 * resets the input and the data directory, so the next replay in the process doesn't inherit them.
 */
#include "app/CityReplay.h"

#include "app/FrameTrace.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "src/camera/CameraManager.h"
#include "src/character/physics/DontGoThroughThings.h"
#include "src/core/MainThreadExecuter.h"

#include "engine/core/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace app {

namespace {
// These are statics shared by the whole process, so a key held when one replay stops would
// otherwise still be down in the next. Hence the call at both ends of a replay.
void ResetInput()
{
    engine::Input::Reset();
    engine::VirtualInput::Reset();
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

engine::Vector3 ReadVector(const engine::DataNode& node)
{
    return {node[std::size_t{0}].AsFloat(), node[std::size_t{1}].AsFloat(), node[std::size_t{2}].AsFloat()};
}

TracedFrame ReadLine(const std::string& text)
{
    TracedFrame frame;
    const auto document = engine::DataDocument::Parse(text);
    EXPECT_TRUE(document) << text;
    // A line that doesn't parse fails the test but still yields a default frame, which keeps one
    // trace entry per line.
    if (!document)
        return frame;
    const engine::DataNode line = document->Root();
    frame.frame = line["frame"].AsInt(-1);
    frame.time = line["time"].AsFloat();
    frame.scene = line["scene"].AsString();
    // The position alone decides whether a hero was traced; his other fields are read only then.
    frame.hero = !line["position"].IsNull();
    if (frame.hero) {
        frame.position = ReadVector(line["position"]);
        frame.velocity = ReadVector(line["velocity"]);
        frame.moveState = line["moveState"].AsString();
        frame.health = line["health"].AsFloat();
        frame.stamina = line["stamina"].AsFloat();
        const engine::DataNode states = line["animatorStates"];
        for (std::size_t i = 0; i < states.Size(); ++i)
            frame.animatorStates.push_back(states[i].AsString());
    }
    frame.cameraMode = line["cameraMode"].AsString();
    if (!line["cameraPosition"].IsNull())
        frame.cameraPosition = ReadVector(line["cameraPosition"]);
    if (!line["cameraRotation"].IsNull())
        frame.cameraRotation = ReadVector(line["cameraRotation"]);
    return frame;
}
} // namespace

bool TracedFrame::InState(const std::string& state) const
{
    return std::find(animatorStates.begin(), animatorStates.end(), state) != animatorStates.end();
}

CityReplay::CityReplay(const std::string& script, const std::string& scene, const std::filesystem::path& saveDirectory)
    : CityReplay(ScriptFile{std::filesystem::path(CITY_TEST_FIXTURES) / "Scripts" / (script + ".json"), script}, scene,
                 saveDirectory)
{
}

// `profile` is declared before `runtime` and so destroyed after it: the saved data outlives the
// running game. The X's in the trace path are a template that mkstemp overwrites in place.
CityReplay::CityReplay(const ScriptFile& script, const std::string& scene, const std::filesystem::path& saveDirectory)
    : profile(saveDirectory),
      tracePath((std::filesystem::temp_directory_path() / ("city-replay-" + script.name + "-XXXXXX")).string())
{
    engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
    engine::Layers::LoadDefaultTable();
    // Seeded as a scripted run of the game is.
    engine::Random::InitState(static_cast<int>(Options::ScriptSeed));
    ResetInput();
    // A file of the replay's own, so replays of one script side by side never share a trace.
    const int descriptor = mkstemp(tracePath.data());
    EXPECT_GE(descriptor, 0) << tracePath;
    // Only the uniquely named file is wanted; the trace opens it again by its path.
    if (descriptor >= 0)
        close(descriptor);

    std::string error;
    // The script is loaded with the same frame length that Play steps by; the two must stay equal.
    std::optional<InputScript> input = InputScript::Load(script.file.string(), Frame, error);
    EXPECT_TRUE(input) << error;
    std::unique_ptr<FrameTrace> frameTrace = FrameTrace::Open(tracePath, error);
    EXPECT_TRUE(frameTrace) << error;
    // A constructor can't return a failure, so `player` stays null: Finished() is then true and
    // Play steps nothing.
    if (!input || !frameTrace)
        return;
    // The runtime owns the player, and the raw pointer is valid as long as the runtime. Input goes
    // in before physics and the trace is written at the end of the frame, so each line shows the
    // outcome of that frame's input.
    player = &runtime.AddSystem(std::make_unique<ScriptPlayer>(std::move(*input)), {engine::FramePhase::BeforePhysics});
    runtime.AddSystem(std::move(frameTrace), {engine::FramePhase::EndOfFrame});
    Game::GlobalComponent::MainThreadExecuter::Create();
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(scene).IsValid());
    engine::Physics::SyncTransforms();
}

CityReplay::~CityReplay()
{
    // Sent while the scene and the profile still exist, since members are destroyed only after
    // this body ends.
    runtime.SendApplicationQuit();
    ResetInput();
    // The overload with an error code doesn't throw on a failed removal; an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove(tracePath, ignored);
    engine::Paths::SetDataDirectory({});
}

void CityReplay::PlaceHero(const engine::Vector3& position, float yaw)
{
    engine::GameObject* hero = engine::GameObject::Find("Hero");
    // ASSERT returns from this function only, so the calling test carries on after the failure.
    ASSERT_NE(hero, nullptr);
    hero->transform().SetPosition(position);
    hero->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    // As the game's teleport does: the tunnelling guard is told of the jump.
    if (auto* guard = hero->GetComponent<Game::Character::DontGoThroughThings>())
        guard->SetPrevPostion();
    engine::Physics::SyncTransforms();
    // The camera behind him, as it stands when a scene starts with the hero there.
    if (engine::GameObject* rig = engine::GameObject::Find("GameCamera/Rig")) {
        // With forward (0, 0, 1), a hero at (10, 0, 10) gets the rig at (10, 2, 6): 4 back and 2
        // up.
        const engine::Vector3 forward = hero->transform().Forward();
        rig->transform().SetPosition(position - forward * 4.0f + engine::Vector3::Up() * 2.0f);
        rig->transform().LookAt(position);
    }
    if (Game::Character::CameraManager* cameras = Game::Character::CameraManager::Instance())
        cameras->ResetCameraMode();
}

void CityReplay::PlaceCar(const engine::Vector3& position, float yaw)
{
    engine::GameObject* car = engine::GameObject::Find("Vehicles/CityCar 1");
    ASSERT_NE(car, nullptr);
    car->transform().SetPosition(position);
    car->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    engine::Physics::SyncTransforms();
}

const std::vector<TracedFrame>& CityReplay::Play(std::optional<int> frames)
{
    // Without a count it runs to the script's end; with one it may stop early, so Play(60) with 50
    // frames left steps 50.
    for (int played = 0; player && !player->Finished() && (!frames || played < *frames); ++played)
        runtime.Step(Frame);
    ReadNewLines();
    return trace;
}

// A replay that failed to set up counts as finished, so loops waiting for the end stop at once.
bool CityReplay::Finished() const { return !player || player->Finished(); }

void CityReplay::ReadNewLines()
{
    std::ifstream file(tracePath);
    std::size_t index = 0;
    for (std::string line; std::getline(file, line); ++index)
        if (index >= linesRead) {
            lines.push_back(line);
            trace.push_back(ReadLine(line));
        }
    linesRead = index;
}

// The result is a position in `trace`, not the `frame` number stored in the entry; a `from` past
// the end gives -1.
int FirstFrameInState(const std::vector<TracedFrame>& trace, const std::string& state, std::size_t from)
{
    for (std::size_t i = from; i < trace.size(); ++i)
        if (trace[i].InState(state))
            return static_cast<int>(i);
    return -1;
}

} // namespace app
