#pragma once

#include "engine/ui/Text.h"
#include "src/core/CharacterStatDisplay.h"

namespace Game::Combat {

// A stat shown as a whole number.
class StatText : public CharacterStatDisplay {
public:
    // The text set, else the object's own; none disables the display with an error line.
    engine::ui::Text* Text();

    void UpdateDisplayValue() override;
    void OnChanged(float) override {}

    static void Declare(engine::Declaration<StatText>& d);

private:
    engine::Ref<engine::ui::Text> text;
};

} // namespace Game::Combat
