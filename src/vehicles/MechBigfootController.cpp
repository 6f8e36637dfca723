/*
 * Puts the turning sounds ahead of the walking sounds of the base class. Both share one audio
 * source and one timer: starting a turn sound sets the timer to the clip's length, and the base
 * stays off the source until it has run down.
 */
#include "src/vehicles/MechBigfootController.h"

#include "src/input/Controls.h"
#include "src/input/ControlsPanelManager.h"
#include "src/input/MechControlPanel.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"

#include <string>

namespace Game::Mech {

void MechBigfootController::Init(Vehicle::DrivableVehicle& vehicle)
{
    MechController::Init(vehicle);
    // The base opened the kind's panel when the scene has on-screen controls.
    if (GlobalComponent::ControlsPanelManager::Find())
        GlobalComponent::MechControlPanel::Instance().EnableToSideRotationButtons();
}

void MechBigfootController::Footsteps()
{
    using GlobalComponent::Controls;
    static const std::string right = TurnRightButtonName, left = TurnLeftButtonName;
    // A side sound started here makes the timer positive, which also holds back the about-turn
    // sound below.
    if ((Controls::GetButton(right) || Controls::GetButton(left)) && timerForSpecialSound <= 0.0f)
        PlaySpecial(toSideRotation);
    if (inputs.move.y <= turnBackInputValue && timerForSpecialSound <= 0.0f)
        PlaySpecial(toBackRotation);
    // Comes last, so that a sound started above already silences the steps in this call.
    MechController::Footsteps();
}

void MechBigfootController::PlaySpecial(const std::shared_ptr<engine::AudioClip>& clip)
{
    // Leaves the timer alone when nothing can play, so the footsteps carry on.
    if (!clip || !EngineAudioSource)
        return;
    EngineAudioSource->SetClip(clip);
    // The footsteps leave their own pitch on the source; at 1 the clip lasts as long as the timer
    // set below.
    EngineAudioSource->SetPitch(1.0f);
    EngineAudioSource->Play();
    timerForSpecialSound = clip->Length();
}

void MechBigfootController::Declare(engine::Declaration<MechBigfootController>& d)
{
    d.Inherit<MechController>()
        .Field("toSideRotation", &MechBigfootController::toSideRotation)
        .Field("toBackRotation", &MechBigfootController::toBackRotation);
}

} // namespace Game::Mech

ENGINE_REGISTER_TYPE(Game::Mech::MechBigfootController);
