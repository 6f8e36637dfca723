#pragma once

#include "src/input/GameInput.h"

#include "engine/core/TypeOf.h"

namespace Game::Character::Input {

// Orbit-camera preset of the camera demos: pan, zoom and rotate by touch gestures or by mouse.
class OrbitInput : public GameInput {
public:
    InputPreset PresetType() const override { return InputPreset::Orbit; }
    void UpdateInput(std::span<Input> inputs) override;

private:
    void UpdateTouch(std::span<Input> inputs);
    void UpdatePointer(std::span<Input> inputs);
};

} // namespace Game::Character::Input
