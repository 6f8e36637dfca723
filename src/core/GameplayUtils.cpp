/*
 * Pauses and resumes by changing the time scale and the sound mute together, and saves
 * screenshots. PauseGame leaves the running scale in a per-run static for ResumeGame to read back.
 * Being paused is not stored anywhere: OnPause derives it from the time scale, so a zero set by
 * other code counts as well.
 */
#include "src/core/GameplayUtils.h"

#include "src/core/DateTime.h"
#include "src/core/IGameSound.h"
#include "src/core/PerRun.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/ScreenCapture.h"

#include <fmt/format.h>

#include <algorithm>

namespace Game {

namespace {
// The time scale before the last pause; each run starts at 1.
PerRun<float>& CurrentTimeScale()
{
    static PerRun<float> scale{1.0f};
    return scale;
}
} // namespace

void GameplayUtils::PauseGame()
{
    // A second pause finds the scale at 0 and must not store it, or ResumeGame would leave time
    // stopped. Pausing twice at 0.5 and resuming once gives 0.5 again.
    if (engine::Time::TimeScale() > 0.0f)
        CurrentTimeScale().Get() = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    IGameSound::Get().GameSoundMuted(true);
}

void GameplayUtils::ResumeGame()
{
    IGameSound::Get().GameSoundMuted(false);
    engine::Time::SetTimeScale(CurrentTimeScale().Get());
}

bool GameplayUtils::OnPause() { return engine::Time::TimeScale() == 0.0f; }

std::string GameplayUtils::ScreenshotFileName(const DateTime& localTime, int width, int height)
{
    // Every part of the time is padded to two digits: the year 2007 leaves 7 and is written 07.
    return fmt::format("screen-{}x{}-{:02}{:02}{:02}-{:02}{:02}{:02}.png", width, height, localTime.Year() % 100,
                       localTime.Month(), localTime.Day(), localTime.Hour(), localTime.Minute(), localTime.Second());
}

void GameplayUtils::PerformScreenshot(int superSize)
{
    const std::string path =
        (engine::Paths::SaveDirectory() /
         ScreenshotFileName(DateTime::Now(), engine::Screen::Width(), engine::Screen::Height()))
            .string();
    // A capture that fails has said why in its own line; only a written file is announced.
    if (engine::ScreenCapture::CaptureScreenshot(path, std::max(superSize, 1)))
        engine::Log::Info("Screenshot saved to location: {}", path);
}

} // namespace Game
