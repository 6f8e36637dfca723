#pragma once

#include "engine/core/EnumNames.h"

#include "src/input/OverheadCameraInput.h"

namespace Game::Character::Input {

ENGINE_ENUM(MoveMethod, Waypoint = 0, Stick = 1);

// Role-play-camera preset of the camera demos: moves by picked waypoints or by stick.
class RPGInput : public OverheadCameraInput {
public:
    MoveMethod MoveOption = MoveMethod::Waypoint;

    InputPreset PresetType() const override { return InputPreset::RPG; }
    void UpdateInput(std::span<Input> inputs) override;

    static void Declare(engine::Declaration<RPGInput>& d);
};

} // namespace Game::Character::Input
