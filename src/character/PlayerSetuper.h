#pragma once

#include "src/core/ControlsType.h"

#include <array>

namespace engine {
class GameObject;
class Transform;
}

namespace Game::Character::CharacterController {
class PlayerSetuperHelper;
}

namespace Game::Tools {

// The steps that wire a hero into the camera, the minimap and the on-screen controls. `UIGO` is the root of
// the game's interface; without one, the in-game screen's object.
class PlayerSetuper {
public:
    static constexpr const char* MainPanel = "Canvas/Game/Main/";
    static constexpr const char* CharacterControls = "Canvas/Game/Controls/Character/";
    // The vehicle panels whose get-out and transformation buttons depend on the hero.
    static constexpr std::array<GlobalComponent::ControlsType, 6> allControlsPanels{
        GlobalComponent::ControlsType::Moto, GlobalComponent::ControlsType::Car,  GlobalComponent::ControlsType::Copter,
        GlobalComponent::ControlsType::Mech, GlobalComponent::ControlsType::Mech, GlobalComponent::ControlsType::Tank};

    // The camera and the minimap follow the hero of `playerSetupHelperInstance`.
    static void SetUpManagers(Character::CharacterController::PlayerSetuperHelper& playerSetupHelperInstance,
                              engine::GameObject* UIGO = nullptr);
    // The hero takes over the default hero's on-screen widgets (ammunition, stat bars, sprint, rope and fly
    // buttons, the last two shown as the hero's abilities ask); the transformation, get-in and get-out buttons
    // are shown as the hero's transformation panels ask.
    static void SetUpUI(Character::CharacterController::PlayerSetuperHelper& playerSetupHelperInstance,
                        const Character::CharacterController::PlayerSetuperHelper& defaultHelper,
                        engine::GameObject* UIGO = nullptr);
    // A set-up step: puts a copy of `newModelPrefab` where `oldModelInstance` stands, under the same parent,
    // moves the weapon and hook placeholders of the old model's hands to the same hands of the copy, and makes
    // the copy the motor's model (and a transformer hero's robot model), its bones the ones the hero's animator
    // drives. The old model stays; the caller removes it. Returns the copy.
    static engine::GameObject* SwitchModel(Character::CharacterController::PlayerSetuperHelper& playerSetupHelperInstance,
                                           const engine::GameObject& newModelPrefab, engine::GameObject& oldModelInstance);
    // A set-up step of a transformer hero: a copy of `NewTransformationModel`, inactive until a change plays,
    // takes the old model's place and parent and becomes the transformer's transformation model; the old
    // model is destroyed. Returns the copy.
    static engine::GameObject* SwitchTransformationModel(Character::CharacterController::PlayerSetuperHelper& playerSetupHelperInstance,
                                                         const engine::GameObject& NewTransformationModel,
                                                         engine::GameObject& OldTransformationModel);
};

} // namespace Game::Tools
