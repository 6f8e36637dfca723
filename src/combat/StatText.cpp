/*
 * Writes a stat's current value into a label, rounded to the nearest whole number with halves away
 * from zero: 99.5 shows 100, 0.4 shows 0.
 */
#include "src/combat/StatText.h"

#include <cmath>
#include <string>

namespace Game::Combat {

engine::ui::Text* StatText::Text() { return Part(text, "Can't find Text"); }

void StatText::UpdateDisplayValue()
{
    if (engine::ui::Text* label = Text())
        label->SetText(std::to_string(std::lround(current)));
}

void StatText::Declare(engine::Declaration<StatText>& d) { d.Inherit<CharacterStatDisplay>().Field("text", &StatText::text); }

ENGINE_REGISTER_TYPE(Game::Combat::StatText);

} // namespace Game::Combat
