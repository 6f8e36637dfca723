#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Game::Character {
class CameraManager;
}

namespace engine {
struct Vector3;
}

namespace app {

// Writes one JSON line per frame, at the end of the frame:
//   {"frame":0,"time":0.016666668,"scene":"Game","position":[x,y,z],"velocity":[x,y,z],"moveState":"Default",
//    "health":100,"stamina":100,"animatorStates":["Move"],"cameraMode":"ThirdPerson","cameraPosition":[x,y,z],
//    "cameraRotation":[x,y,z]}
// "scene" is the active scene. The hero's fields come from the current traced hero and are null while there is
// none; "cameraMode" is null without a camera manager or current mode; "cameraPosition" and "cameraRotation" (its
// Euler angles in degrees, so a shake's roll shows) are null without a main camera. Numbers are written in their shortest exact form, so equal runs give equal files.
class FrameTrace final : public engine::EngineSystem {
public:
    // Opens (and empties) the file; on failure returns nothing and sets `error` to one line. What is not a
    // regular file (a pipe, a device) is refused.
    static std::unique_ptr<FrameTrace> Open(const std::string& path, std::string& error);

    void RunPhase(engine::FramePhase) override;
    void OnSceneLoaded(engine::Scene) override;

    // Every line is checked as it goes out: once one could not be written (a full disk) this is the one
    // line that says so, and nothing more is written. Empty while the trace is whole.
    const std::string& Failure() const { return failure; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;

    FrameTrace(File file, std::string path) : file(std::move(file)), path(std::move(path)) {}
    void AppendNumber(double value);
    void AppendVector(const engine::Vector3& value);
    void AppendText(std::string_view text);
    void AppendHero();
    void AppendCamera();

    File file;
    std::string path;
    std::string failure;
    int frame = 0;
    engine::Ref<Game::Character::CameraManager> cameras;
    // Reused from line to line.
    std::string line;
    std::vector<std::string> states;
};

} // namespace app
