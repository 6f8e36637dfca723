/*
 * Holds the value and bound a display draws, redrawing through UpdateDisplayValue whenever the
 * value is set.
 */
#include "src/core/CharacterStatDisplay.h"

#include <algorithm>

namespace Game::Combat {

void CharacterStatDisplay::Awake()
{
    if (DoSlowUpdate)
        InvokeRepeating("SlowUpdate", SlowUpdateRate, SlowUpdateRate);
}

void CharacterStatDisplay::Setup(float newMax, float newCurrent)
{
    // The bound goes first because SetCurrent clamps against it: going from 100 to Setup(200, 150)
    // must show 150, not 100.
    SetMax(newMax);
    SetCurrent(newCurrent);
}

void CharacterStatDisplay::SetCurrent(float value)
{
    current = max > 0.0f ? std::clamp(value, 0.0f, max) : value;
    UpdateDisplayValue();
}

void CharacterStatDisplay::SetMax(float value)
{
    // Zero or less is ignored, and a new bound is not drawn until the next refresh.
    if (value > 0.0f)
        max = value;
}

void CharacterStatDisplay::Declare(engine::Declaration<CharacterStatDisplay>& d)
{
    d.Field("current", &CharacterStatDisplay::current)
        .Field("max", &CharacterStatDisplay::max)
        .Field("DoSlowUpdate", &CharacterStatDisplay::DoSlowUpdate)
        .Field("SlowUpdateRate", &CharacterStatDisplay::SlowUpdateRate)
        .Operation("SlowUpdate", &CharacterStatDisplay::SlowUpdate);
}

} // namespace Game::Combat
