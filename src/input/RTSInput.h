#pragma once

#include "src/input/OverheadCameraInput.h"

namespace Game::Character::Input {

// Strategy-camera preset of the camera demos.
class RTSInput : public OverheadCameraInput {
public:
    // A pan press must be held this long (accumulated frame time) before it pans.
    static constexpr float PanDelay = 0.01f;

    InputPreset PresetType() const override { return InputPreset::RTS; }
    void UpdateInput(std::span<Input> inputs) override;

    static void Declare(engine::Declaration<RTSInput>& d);

private:
    engine::Vector2 PanPosition();

    // Seconds the pan button has been held.
    float panTimeout = 0.0f;
};

} // namespace Game::Character::Input
