#pragma once

#include "src/input/GameInput.h"

#include "engine/core/TypeOf.h"

namespace Game::Character::Input {

// A preset driven from outside: callers push values and they stay until someone clears the slots. It writes
// the hub's slots directly, whether enabled or not.
class CustomInput : public GameInput {
public:
    CustomInput() : GameInput(false) {}

    InputPreset PresetType() const override { return InputPreset::Custom; }
    void UpdateInput(std::span<Input>) override {}

    void OnPan(const engine::Vector2& value) { Push(InputType::Pan, value); }
    void OnZoom(float value) { Push(InputType::Zoom, value); }
    void OnRotate(const engine::Vector2& value) { Push(InputType::Rotate, value); }
    void OnMove(const engine::Vector2& value) { Push(InputType::Move, value); }
    void OnAim(bool value) { Push(InputType::Aim, value); }
    void OnFire(bool value) { Push(InputType::Fire, value); }
    void OnCrouch(bool value) { Push(InputType::Crouch, value); }
    void OnWalk(bool value) { Push(InputType::Walk, value); }
    void OnSprint(bool value) { Push(InputType::Sprint, value); }
    void OnJump(bool value) { Push(InputType::Jump, value); }
    void OnDie(bool value) { Push(InputType::Die, value); }
    // Ignores its argument: picks the world point under the current pointer and, when there is one, pushes it.
    void OnWaypoint(const engine::Vector3& ignored);

private:
    static void Push(InputType type, InputValue value);
};

} // namespace Game::Character::Input
