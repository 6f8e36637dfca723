/*
 * Runs a walking machine from boarding to leaving. Init finds the partners and stands the machine
 * up; after that each physics step checks for deep water, updates the sounds, reads the controls
 * and passes them to the animation controller. DeInit brings the stick to rest, lays the machine
 * down and drops the references before the base class finishes. The inputs member links these
 * steps, and the sounds run on the values read one step earlier.
 */
#include "src/vehicles/MechController.h"

#include "src/audio/PointSoundManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/input/Controls.h"
#include "src/input/InputManager.h"
#include "src/vehicles/DrivableMech.h"
#include "src/vehicles/MechAnimationController.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

namespace Game::Mech {

using engine::Vector2;

namespace {

// Stick deflections: past the first on either axis the machine walks; a turn on the spot (little forward, much
// turn) steps quicker, a long diagonal slower.
constexpr float MovingDeflection = 0.2f;
constexpr float OnTheSpotForward = 0.45f;
constexpr float OnTheSpotTurn = 0.75f;
constexpr float OnTheSpotPace = 1.2f;
// With axes that reach at most 1, a single one can't get here; only a diagonal such as (0.9, 0.9),
// with a pull of about 1.27, does.
constexpr float LongPull = 1.25f;
constexpr float LongPullPace = 0.7f;
// The stick's longest pull that the pitch span is measured on.
constexpr float PitchSpanPull = 1.2f;

} // namespace

void MechController::Init(Vehicle::DrivableVehicle& vehicle)
{
    VehicleController::Init(vehicle);
    // Null when the vehicle is of another kind, which is why later uses test it.
    drivableMech = dynamic_cast<DrivableMech*>(&vehicle);
    inputManager = &Character::Input::InputManager::Instance();
    animationController = gameObject().GetComponentInParent<MechAnimationController>();
    timerForSpecialSound = 0.0f;
    // The first step plays its sounds before it reads the controls, and would otherwise act on the
    // stick of the previous drive.
    inputs = {};
    if (animationController) {
        animationController->SetEnabled(true);
        animationController->StandUp();
    }
    PlayAtController(StadUp);
}

void MechController::DeInit(DeInitCallback callbackAfterDeInit)
{
    if (MainRigidbody)
        MainRigidbody->ResetInertiaTensor();
    // Sent through Move below, so the animator doesn't keep walking or turning on its last stick
    // values.
    inputs.move = Vector2{};
    if (animationController) {
        animationController->Move(inputs);
        animationController->Down();
    }
    PlayAtController(SitDown);
    // Cleared only after Move and Down have used it, and before the base class receives the
    // callback.
    animationController = nullptr;
    drivableMech = nullptr;
    // The callback is moved away here, so nothing after this line may use it.
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void MechController::FixedUpdate()
{
    if (!IsInitialized)
        return;
    if (drivableMech && drivableMech->DeepInWater) {
        if (Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance())
            interactions->GetOutFromVehicle(false);
        // The step ends here, with no sounds, no fresh inputs and no Move.
        return;
    }
    Footsteps();
    ReadInputs();
    if (animationController)
        animationController->Move(inputs);
}

void MechController::ReadInputs()
{
    using GlobalComponent::Controls;
    static const std::string fire = FireButtonName, right = TurnRightButtonName, left = TurnLeftButtonName;
    // Without an input manager the stick reads as centred, while the buttons are still read.
    inputs.move = inputManager ? inputManager->GetInput<Vector2>(Character::Input::InputType::Move, Vector2{}) : Vector2{};
    inputs.fire = Controls::GetButton(fire);
    inputs.right90 = Controls::GetButton(right);
    inputs.left90 = Controls::GetButton(left);
    motorInput = inputs.move.y;
    steerInput = inputs.move.x;
}

void MechController::Footsteps()
{
    // The step in which the timer runs out still returns; walking sounds resume with the next one.
    if (timerForSpecialSound > 0.0f) {
        timerForSpecialSound -= engine::Time::DeltaTime();
        return;
    }
    const Vector2 m = inputs.move;
    const float pull = m.Magnitude();
    float pace = 1.0f;
    // Tested before the long pull, so it wins when both apply. A stick at x 0.8, y 0.3 counts as
    // turning on the spot.
    if (std::fabs(m.y) <= OnTheSpotForward && std::fabs(m.x) >= OnTheSpotTurn)
        pace = OnTheSpotPace;
    else if (pull >= LongPull)
        pace = LongPullPace;
    if (std::fabs(m.y) > MovingDeflection || std::fabs(m.x) > MovingDeflection) {
        // Full forward gives 0.4 + 1 * 1 * 0.8 / 1.2, about 1.07, with the default pitches. A full
        // turn on the spot has pace 1.2 and reaches 1.2. The result serves both as the pitch and
        // as the delay in seconds.
        const float pitch = minMovePitch + pull * pace * (maxMovePitch - minMovePitch) / PitchSpanPull;
        Schedule(FootStepsClip, pitch, pitch);
    } else if (animationController && animationController->IsActiveAndEnabled()) {
        Schedule(IdleClip, IdlePitch, IdlePitch);
    }
}

void MechController::Schedule(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float delay) const
{
    if (!EngineAudioSource)
        return;
    engine::AudioSource& source = *EngineAudioSource;
    // A new clip would stop the one playing.
    if (source.Clip() != clip)
        source.SetClip(clip);
    // Set on every call, so the pitch follows the stick while the clip is playing; the start below
    // happens only when the source is idle.
    source.SetPitch(pitch);
    if (!source.IsPlaying())
        source.PlayScheduled(engine::Audio::Clock() + delay);
}

// Goes through the point sound manager and so leaves the engine source to the footsteps. Without a
// clip or a manager it stays silent.
void MechController::PlayAtController(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (!clip)
        return;
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance())
        sounds->PlayCustomClipAtPoint(transform().Position(), clip, nullptr);
}

void MechController::Declare(engine::Declaration<MechController>& d)
{
    d.Inherit<Vehicle::VehicleController>()
        .Field("GroundMask", &MechController::GroundMask)
        .Field("FootStepsClip", &MechController::FootStepsClip)
        .Field("IdleClip", &MechController::IdleClip)
        .Field("StadUp", &MechController::StadUp)
        .Field("SitDown", &MechController::SitDown)
        .Field("IdlePitch", &MechController::IdlePitch)
        .Field("minMovePitch", &MechController::minMovePitch)
        .Field("maxMovePitch", &MechController::maxMovePitch);
}

} // namespace Game::Mech

ENGINE_REGISTER_TYPE(Game::Mech::MechController);
