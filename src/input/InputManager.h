#pragma once

#include "src/input/Input.h"
#include "src/input/InputType.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Game::Character::Input {

class GameInput;

// The hub of the input slots. Each frame the camera manager calls GameUpdate, which lets the current preset
// (a GameInput on the same object) fill the slots; the hero, the camera modes and the vehicles read them.
class InputManager : public engine::Component {
public:
    // The longest gap between two middle-button presses that counts as a double click.
    static constexpr float DoubleClickTimeout = 0.25f;

    // The registered hub; else the first one under the camera root, made there when missing (stored).
    static InputManager& Instance();

    // The wanted preset (data field "InputPreset"); changing it switches presets on the next GameUpdate.
    InputPreset Preset = InputPreset::ThirdPerson;
    // Touch routing; false on the desktop unless a scene asks for it (the touch demo).
    bool MobileInput = false;
    bool IsValid = false;
    // Presets smooth the pointer position.
    bool FilterInput = true;

    Input& GetInput(InputType type) { return inputs[Index(type)]; }
    // defaultValue while the slot is not Valid; else its value, which must be a T (std::bad_variant_access
    // otherwise). Enabled is not consulted.
    template <typename T>
    T GetInput(InputType type, T defaultValue) const
    {
        const Input& slot = inputs[Index(type)];
        return slot.Valid ? std::get<T>(slot.Value) : defaultValue;
    }

    void GameUpdate();
    // Makes the first preset of that type current; without one nothing changes.
    void SetInputPreset(InputPreset preset);
    void EnableInputGroup(InputGroup group, bool status);
    void ResetInputArray();
    std::span<Input> GetInputArray() { return inputs; }
    GameInput* GetInputPresetCurrent() const { return currInput.Get(); }

    void Awake() override;
    // A hub that routes touches makes the touch-control layer active.
    void Start() override;

    static void Declare(engine::Declaration<InputManager>& d);

private:
    // The presets on the hub's object.
    void CollectPresets();
    static std::size_t Index(InputType type) { return static_cast<std::size_t>(type); }

    static inline engine::Ref<InputManager> instance;

    std::array<Input, InputTypeCount> inputs;
    std::vector<engine::Ref<GameInput>> GameInputs;
    engine::Ref<GameInput> currInput;
    std::optional<InputPreset> reportedMissingPreset;
};

} // namespace Game::Character::Input
