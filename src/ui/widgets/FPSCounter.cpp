/*
 * Counts Update calls and, once a period of real time has passed, turns the count into a rate and
 * writes it to the text on the same object. Start sets the end of the first period.
 */
#include "src/ui/widgets/FPSCounter.h"

#include "engine/core/Time.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/Text.h"

namespace Game {

void FPSCounter::Start() { fpsNextPeriod = engine::Time::RealtimeSinceStartup() + fpsMeasurePeriod; }

void FPSCounter::Update()
{
    ++fpsAccumulator;
    // A period that is not positive would divide by zero: such a counter shows nothing.
    if (!(fpsMeasurePeriod > 0.0f) || !(engine::Time::RealtimeSinceStartup() > fpsNextPeriod))
        return;
    // 30 frames in a period of 0.5 s give 60; the cast drops any fraction.
    currentFps = static_cast<int>(static_cast<float>(fpsAccumulator) / fpsMeasurePeriod);
    fpsAccumulator = 0;
    // Counted from the planned end, not from now, so a late frame does not shift the later
    // periods.
    fpsNextPeriod += fpsMeasurePeriod;
    if (engine::ui::Text* text = GetComponent<engine::ui::Text>())
        text->SetText(Format(display, currentFps));
}

std::string FPSCounter::Format(const std::string& format, int fps)
{
    std::string shown = format;
    // A format without the placeholder is shown as it stands.
    if (const std::size_t at = shown.find("{0}"); at != std::string::npos)
        shown.replace(at, 3, std::to_string(fps));
    return shown;
}

void FPSCounter::Declare(engine::Declaration<FPSCounter>& d)
{
    d.Field("fpsMeasurePeriod", &FPSCounter::fpsMeasurePeriod).Field("display", &FPSCounter::display);
}

ENGINE_REGISTER_TYPE(Game::FPSCounter);

} // namespace Game
