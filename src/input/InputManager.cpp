/*
 * Runs one preset per frame to fill a fixed array of input slots. Awake numbers the slots, gathers
 * the presets on the hub's object, picks the wanted one and enables every slot. GameUpdate then
 * clears old flags if the running preset asks for it, changes preset when another is wanted, and
 * lets the result write. Preset is the kind wanted and currInput the one running; they differ
 * while no preset of the wanted kind is found, and the running one carries on.
 */
#include "src/input/InputManager.h"

#include "src/core/CameraInstance.h"
#include "src/input/GameInput.h"
#include "src/input/InputWrapper.h"
#include "src/input/mobile/MobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace Game::Character::Input {

InputManager& InputManager::Instance()
{
    // With no hub registered, the camera root finds or makes one (it then has no presets until some are added).
    if (!instance)
        instance = &CameraInstance::CreateInstance<InputManager>("CameraInput");
    return *instance;
}

void InputManager::Awake()
{
    instance = this;
    // Slot i gets type i, which is what lets the presets index the array by InputType.
    for (int i = 0; i < InputTypeCount; ++i)
        inputs[static_cast<std::size_t>(i)] = Input{false, static_cast<InputType>(i), {}, false};
    CollectPresets();
    SetInputPreset(Preset);
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::Start()
{
    if (!MobileInput)
        return;
    Mobile::MobileControls& layer = Mobile::MobileControls::Instance();
    layer.gameObject().SetActive(true);
    layer.SetEnabled(true);
}

void InputManager::GameUpdate()
{
    // Copied each frame before any preset reads, so a change to MobileInput takes effect in the
    // same update.
    InputWrapper::Mobile = MobileInput;
    IsValid = true;
    if (!currInput) {
        // A preset added to the hub later is taken as soon as it is there.
        CollectPresets();
        SetInputPreset(Preset);
    }
    if (!currInput) {
        // Once per wanted preset: the slots simply stay empty, frame after frame.
        if (reportedMissingPreset != Preset) {
            engine::Log::Error("InputManager has no input preset for {}", static_cast<int>(Preset));
            reportedMissingPreset = Preset;
        }
        return;
    }
    // Asks the preset that ran last, before any change below. Going from one that keeps its slots
    // to one that clears them, the old flags last through that frame and go in the next.
    if (currInput->ResetInputArray())
        ResetInputArray();
    // With no match this changes nothing and is tried again next frame.
    if (currInput->PresetType() != Preset)
        SetInputPreset(Preset);
    currInput->UpdateInput(inputs);
}

void InputManager::CollectPresets()
{
    GameInputs.clear();
    for (GameInput* preset : gameObject().GetComponents<GameInput>())
        GameInputs.emplace_back(preset);
}

void InputManager::SetInputPreset(InputPreset preset)
{
    for (const auto& candidate : GameInputs) {
        // Destroyed presets are skipped, and the first of several of the same kind wins.
        if (candidate && candidate->PresetType() == preset) {
            currInput = candidate;
            Preset = preset;
            return;
        }
    }
}

void InputManager::EnableInputGroup(InputGroup group, bool status)
{
    // The range is half-open and relies on the order of InputType: CameraMove covers slot 0
    // through Aim, Character covers Fire through Action.
    std::size_t first = 0;
    std::size_t end = 0;
    switch (group) {
    case InputGroup::CameraMove:
        end = Index(InputType::Aim) + 1;
        break;
    case InputGroup::Character:
        first = Index(InputType::Fire);
        end = Index(InputType::Action) + 1;
        break;
    case InputGroup::All:
        end = inputs.size();
        break;
    case InputGroup::None:
        return;
    }
    // Disabling leaves Valid and Value as they are; it only stops later writes through SetInput.
    for (std::size_t i = first; i < end; ++i)
        inputs[i].Enabled = status;
}

void InputManager::ResetInputArray()
{
    // The old Value stays behind, so readers must check Valid first.
    for (Input& slot : inputs)
        slot.Valid = false;
}

void InputManager::Declare(engine::Declaration<InputManager>& d)
{
    d.Field("InputPreset", &InputManager::Preset)
        .Field("MobileInput", &InputManager::MobileInput)
        .Field("FilterInput", &InputManager::FilterInput);
}

} // namespace Game::Character::Input

ENGINE_REGISTER_TYPE(Game::Character::Input::InputManager);
