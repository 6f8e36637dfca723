#pragma once

#include "src/input/GameInput.h"

#include "engine/core/TypeOf.h"

namespace Game::Character::Input {

// First-person preset of the camera demos; reads through InputWrapper.
class FPSInput : public GameInput {
public:
    // Report Aim held with no control touched.
    bool AlwaysAim = false;

    InputPreset PresetType() const override { return InputPreset::FPS; }
    void UpdateInput(std::span<Input> inputs) override;

    static void Declare(engine::Declaration<FPSInput>& d);
};

} // namespace Game::Character::Input
