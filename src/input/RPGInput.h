#pragma once

#include "engine/core/EnumNames.h"

#include "src/input/OverheadCameraInput.h"

namespace Game::Character::Input {

enum class MoveMethod { Waypoint = 0, Stick = 1 };
ENGINE_ENUM_NAMES(MoveMethod, Waypoint, Stick);

// Role-play-camera preset of the camera demos: moves by picked waypoints or by stick.
class RPGInput : public OverheadCameraInput {
public:
    MoveMethod MoveOption = MoveMethod::Waypoint;

    InputPreset PresetType() const override { return InputPreset::RPG; }
    void UpdateInput(std::span<Input> inputs) override;

    static void Declare(engine::Declaration<RPGInput>& d);
};

} // namespace Game::Character::Input
