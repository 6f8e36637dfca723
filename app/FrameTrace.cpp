/*
 * Builds one line of JSON per RunPhase call in the member `line` and writes it to the open file.
 * RunPhase adds the frame number, time and scene name itself, then AppendHero and AppendCamera add
 * their fields, each starting with its own comma. OnSceneLoaded refreshes the camera manager that
 * AppendCamera reads. The first failed write fills `failure`, which silences later frames and
 * makes the game's frame loop stop.
 */
#include "app/FrameTrace.h"

#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/TracedHero.h"

#include "engine/core/GameObject.h"
#include "engine/core/MessageText.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

namespace app {

namespace {
// Reads errno, so call it straight after the failed call, before another library call can replace
// the value.
std::string SystemReason() { return std::generic_category().message(errno); }
} // namespace

std::unique_ptr<FrameTrace> FrameTrace::Open(const std::string& path, std::string& error)
{
    const std::string shown = engine::OneLine(path);
    // Checked before fopen, since opening a pipe for writing can block until something reads it.
    if (std::string special = engine::Paths::NotARegularFile(path); !special.empty()) {
        error = "the trace file " + shown + " cannot be written: " + special;
        return nullptr;
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "the trace file " + shown + " cannot be written: " + SystemReason();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. It is given `shown`, which keeps
    // a later failure message on one line.
    return std::unique_ptr<FrameTrace>(new FrameTrace(std::move(file), shown));
}

void FrameTrace::OnSceneLoaded(engine::Scene)
{
    // Looked up once per scene: without a manager the lookup searches the scenes.
    cameras = Game::Character::CameraManager::Instance();
}

void FrameTrace::RunPhase(engine::FramePhase)
{
    if (!failure.empty())
        return;
    line.clear();
    line += "{\"frame\":";
    char number[16];
    // An int of 32 bits needs at most 11 characters, so the result is not checked. The increment
    // here is why the failure message below names `frame - 1`.
    line.append(number, std::to_chars(number, number + sizeof number, frame++).ptr);
    line += ",\"time\":";
    AppendNumber(engine::Time::Now());
    line += ",\"scene\":";
    AppendText(engine::SceneManager::GetActiveScene().Name());
    AppendHero();
    AppendCamera();
    line += "}\n";
    // Flushed every frame, so a run that crashes keeps its trace up to the crash; a full disk often shows
    // only at the flush.
    if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size() || std::fflush(file.get()) != 0)
        failure = "the trace file " + path + " cannot be written at frame " + std::to_string(frame - 1) + ": "
                  + SystemReason();
}

void FrameTrace::AppendHero()
{
    const Game::Character::TracedHero* hero = Game::Character::TracedHero::Current();
    // The keys are written even without a hero, so the lines keep the same set of fields.
    if (!hero) {
        line += ",\"position\":null,\"velocity\":null,\"moveState\":null,\"health\":null,\"stamina\":null,"
                "\"animatorStates\":null";
        return;
    }
    line += ",\"position\":";
    AppendVector(hero->TracePosition());
    line += ",\"velocity\":";
    AppendVector(hero->TraceVelocity());
    line += ",\"moveState\":";
    AppendText(hero->TraceMoveState());
    line += ",\"health\":";
    AppendNumber(hero->TraceHealth());
    line += ",\"stamina\":";
    AppendNumber(hero->TraceStamina());
    line += ",\"animatorStates\":[";
    states.clear();
    hero->TraceAnimatorStates(states);
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (i > 0)
            line += ',';
        AppendText(states[i]);
    }
    line += ']';
}

void FrameTrace::AppendCamera()
{
    // The manager reference is empty until a scene load finds one; that and a missing mode both
    // end as null.
    const Game::Character::Modes::CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr;
    line += ",\"cameraMode\":";
    if (mode)
        AppendText(Game::Character::Modes::TypeName(mode->Type()));
    else
        line += "null";
    const engine::Camera* camera = engine::Camera::Main();
    line += ",\"cameraPosition\":";
    if (camera)
        AppendVector(camera->transform().Position());
    else
        line += "null";
    line += ",\"cameraRotation\":";
    if (camera)
        AppendVector(camera->transform().EulerAngles());
    else
        line += "null";
}

void FrameTrace::AppendNumber(double value)
{
    char buffer[32];
    // Narrowed to float first, because the shortest text for a double would show the widening:
    // 0.1f would come out as 0.10000000149011612 instead of 0.1.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    // JSON has no infinities or NaN.
    if (ec != std::errc() || !std::isfinite(value))
        line += "null";
    else
        line.append(buffer, end);
}

void FrameTrace::AppendVector(const engine::Vector3& value)
{
    line += '[';
    AppendNumber(value.x);
    line += ',';
    AppendNumber(value.y);
    line += ',';
    AppendNumber(value.z);
    line += ']';
}

void FrameTrace::AppendText(std::string_view text)
{
    line += '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            line += '\\';
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            continue; // names carry no control characters; dropped rather than breaking the line
        line += c;
    }
    line += '"';
}

} // namespace app
