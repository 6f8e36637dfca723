#pragma once

#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"

#include "support/TestProfile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ScriptPlayer;

// One line of the frame trace, read back.
struct TracedFrame {
    int frame = 0;
    float time = 0;
    std::string scene;
    bool hero = false; // false while no hero is traced: the hero's fields are then left at their defaults
    engine::Vector3 position;
    engine::Vector3 velocity;
    std::string moveState;
    float health = 0;
    float stamina = 0;
    std::vector<std::string> animatorStates;
    std::string cameraMode;
    engine::Vector3 cameraPosition;
    engine::Vector3 cameraRotation; // Euler angles, degrees

    bool InState(const std::string& state) const;
};

// The city as the game runs it under `--input-script` and `--trace`, in this process: the "Game" scene with the
// script player and the frame trace, stepped at the scripted run's fixed 1/60 s. Before the first frame the hero
// may be put elsewhere in the city, so that a script starts where it shows something. The runtime stays live
// while the replay lasts, so a test can read the scene beside the trace.
class CityReplay {
public:
    // `script` names a file under tests/fixtures/Scripts (without ".json"). The run starts in `scene`, with the
    // saved data of `saveDirectory` when one is given (a game started again), else with none.
    explicit CityReplay(const std::string& script, const std::string& scene = "Game",
                        const std::filesystem::path& saveDirectory = {});
    // The same with a script file of its own, `name` telling its trace from others.
    struct ScriptFile {
        std::filesystem::path file;
        std::string name;
    };
    explicit CityReplay(const ScriptFile& script, const std::string& scene = "Game",
                        const std::filesystem::path& saveDirectory = {});
    ~CityReplay();
    CityReplay(const CityReplay&) = delete;
    CityReplay& operator=(const CityReplay&) = delete;

    // Before the first frame: the hero stands at `position` facing `yaw` degrees about the vertical.
    void PlaceHero(const engine::Vector3& position, float yaw);
    // Before the first frame: the city's parked car stands at `position` facing `yaw` degrees.
    void PlaceCar(const engine::Vector3& position, float yaw);

    // Plays `frames` frames, or the rest of the script, and returns the whole trace so far.
    const std::vector<TracedFrame>& Play(std::optional<int> frames = std::nullopt);
    bool Finished() const;

    const std::vector<std::string>& Lines() const { return lines; }
    const std::vector<TracedFrame>& Trace() const { return trace; }
    engine::Runtime& Runtime() { return runtime; }

    static constexpr float Frame = 1.0f / 60.0f;

private:
    void ReadNewLines();

    TestProfile profile;
    engine::Runtime runtime;
    const ScriptPlayer* player = nullptr;
    std::string tracePath;
    std::size_t linesRead = 0;
    std::vector<std::string> lines;
    std::vector<TracedFrame> trace;
};

// The frames of `trace` from `from` on whose animator states hold `state`, by index; -1 when none does.
int FirstFrameInState(const std::vector<TracedFrame>& trace, const std::string& state, std::size_t from = 0);

// The first frame from `from` on that `holds`, by index; -1 when none does.
template <class Test>
int FirstFrame(const std::vector<TracedFrame>& trace, std::size_t from, Test holds)
{
    for (std::size_t i = from; i < trace.size(); ++i)
        if (holds(trace[i]))
            return static_cast<int>(i);
    return -1;
}

} // namespace app
