/*
 * Defines a preset whose control names are compile-time constants, used as lookup keys when
 * UpdateInput asks Controls for values. A name must match the one its control is registered under,
 * so renaming it here alone breaks that link.
 */
#pragma once

#include "src/input/GameInput.h"

#include "engine/core/TypeOf.h"

namespace Game::Character::Input {

// The game's own preset: reads the on-screen controls (and the desktop bindings of the same names) through
// Controls. Movement is smoothed, looking is not.
class ThirdPersonInput : public GameInput {
public:
    static constexpr const char* ResetName = "Reset";
    static constexpr const char* HorizontalRName = "Horizontal_R";
    static constexpr const char* VerticalRName = "Vertical_R";
    static constexpr const char* MouseXName = "Mouse X";
    static constexpr const char* MouseYName = "Mouse Y";
    // This name and Vertical are also TouchPad's default axis names, so a pad left at its defaults
    // feeds the same axes.
    static constexpr const char* HorizontalName = "Horizontal";
    static constexpr const char* VerticalName = "Vertical";
    // From here on, each name has a row in UpdateInput's button table; a new button needs both.
    static constexpr const char* AimName = "Aim";
    static constexpr const char* FireName = "Fire";
    static constexpr const char* CrouchName = "Crouch";
    static constexpr const char* WalkName = "Walk";
    static constexpr const char* JumpName = "Jump";
    static constexpr const char* SprintName = "Sprint";
    static constexpr const char* JabName = "Jab";
    static constexpr const char* CrossName = "Cross";
    static constexpr const char* ShootRopeName = "ShootRope";
    static constexpr const char* FlyName = "Fly";
    static constexpr const char* ActionName = "Action";

    InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    void UpdateInput(std::span<Input> inputs) override;
};

} // namespace Game::Character::Input
