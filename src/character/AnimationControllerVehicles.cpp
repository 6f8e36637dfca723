// The motor's side of getting into and out of vehicles: the animator parameters that pick the clips, and the
// bracket that keeps the hero's own control off until a get-out has played.
#include "src/character/AnimationController.h"

#include "src/character/Player.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/weapons/WeaponController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Time.h"

#include <vector>

namespace Game::Character::CharacterController {

namespace {

struct VehicleHashes {
    int getIn = engine::Animator::StringToHash("GetIn");
    int getOut = engine::Animator::StringToHash("GetOut");
    int jumpOut = engine::Animator::StringToHash("JumpOut");
    int forceGet = engine::Animator::StringToHash("ForceGet");
    int startInCar = engine::Animator::StringToHash("StartInCar");
    int deadInCar = engine::Animator::StringToHash("DeadInCar");
    int vehicleType = engine::Animator::StringToHash("VehicleType");
    int leftFromVehicle = engine::Animator::StringToHash("CharacterLeftFromVehicle");
    int onGround = engine::Animator::StringToHash("OnGround");
};

// Built on the first call and kept from then on, so the names are hashed once for all characters.
const VehicleHashes& Hash()
{
    static const VehicleHashes hashes;
    return hashes;
}

} // namespace

float AnimationController::CurrentClipExitDelay() const
{
    float delay = engine::Time::DeltaTime();
    if (!MainAnimator)
        return delay;
    // Kept between calls to reuse its storage; clear() drops the last call's clips but not the
    // capacity.
    static thread_local std::vector<engine::AnimatorClipInfo> clips;
    clips.clear();
    MainAnimator->GetCurrentAnimatorClipInfo(BaseLayer, clips);
    if (!clips.empty() && clips.front().clip)
        delay = clips.front().clip->Length() * ExitTimeMultipler;
    return delay;
}

// Sets the parameters for both directions, but only getting out opens the exit bracket that
// ExitAnimEnd closes. Getting in leaves isGetinOutState as it was.
void AnimationController::GetInOutVehicle(Vehicle::VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft,
                                          bool jump, bool jumpInAir)
{
    if (!MainAnimator)
        return;
    const VehicleHashes& h = Hash();
    MainAnimator->SetInteger(h.vehicleType, static_cast<int>(vehicleType));
    MainAnimator->SetBool(h.leftFromVehicle, isLeft);
    MainAnimator->SetBool(h.jumpOut, jump);
    if (isGettingIn) {
        MainAnimator->SetTrigger(h.getIn);
        MainAnimator->SetBool(h.forceGet, force);
    } else {
        MainAnimator->SetTrigger(h.getOut);
        // A jump out leaves forceGet untouched, and only a jump in mid-air clears OnGround.
        if (!jump)
            MainAnimator->SetBool(h.forceGet, force);
        else if (jumpInAir)
            MainAnimator->SetBool(h.onGround, false);
    }
    const float delay = CurrentClipExitDelay();
    if (!isGettingIn && gameObject().ActiveInHierarchy() && MainAnimator->gameObject().ActiveInHierarchy()) {
        // Set before the wait is started, because ExitAnimEnd does nothing while the flag is off.
        isGetinOutState = true;
        ExitAnimEndDelay(delay);
    }
}

void AnimationController::SetGetInTrigger(const Vehicle::DrivableVehicle& vehicle)
{
    if (!MainAnimator)
        return;
    MainAnimator->SetTrigger(Hash().getIn);
    MainAnimator->SetInteger(Hash().vehicleType, static_cast<int>(vehicle.GetVehicleType()));
}

// For a character placed straight into a car. It opens the same timed bracket as getting out, so
// control is handed back by ExitAnimEnd after the delay.
void AnimationController::StartInCar(Vehicle::VehicleType vehicleType, bool force, bool driverDead)
{
    if (!MainAnimator)
        return;
    const VehicleHashes& h = Hash();
    MainAnimator->SetInteger(h.vehicleType, static_cast<int>(vehicleType));
    MainAnimator->SetBool(h.forceGet, force);
    MainAnimator->SetBool(h.deadInCar, driverDead);
    MainAnimator->SetTrigger(h.startInCar);
    isGetinOutState = true;
    ExitAnimEndDelay(CurrentClipExitDelay());
}

// The flag is inverted: on = true hides the object and false shows it again.
void AnimationController::NotAnimatedGetInOutVehicle(bool on, engine::GameObject* hidedObject)
{
    if (hidedObject)
        hidedObject->SetActive(!on);
}

// A second call while the bracket is open does nothing. The player component stays off until
// ExitAnimEnd turns it on.
void AnimationController::ExitAnimStart()
{
    if (isGetinOutState)
        return;
    if (player)
        player->SetEnabled(false);
    isGetinOutState = true;
}

// Can be called early as well as by the timer; whichever comes first clears the flag, and the
// other then does nothing. Without a player it returns with the flag still set.
void AnimationController::ExitAnimEnd()
{
    if (!isGetinOutState || !player)
        return;
    StopRoutine(exitAnimEnd);
    player->SetEnabled(true);
    if (coll)
        coll->SetEnabled(true);
    if (Weapons::WeaponController* weapons = WeaponController())
        weapons->ShowWeapon();
    // Detaches the hero from the vehicle while keeping its place in the world. A transformer keeps
    // its parent.
    if (!player->IsTransformer)
        player->transform().SetParent(nullptr, true);
    player->ResetRotation();
    isGetinOutState = false;
}

void AnimationController::ExitAnimEndDelay(float delay)
{
    // A new delay replaces one still waiting, so an older, shorter wait can't end the newer exit
    // too soon.
    StopRoutine(exitAnimEnd);
    exitAnimEnd = StartRoutine(ExitAnimEndAfter(delay));
}

engine::Routine AnimationController::ExitAnimEndAfter(float delay)
{
    co_await engine::WaitForSeconds(delay);
    // The handle is dropped first, since ExitAnimEnd stops whatever it names, and that would be
    // this very routine while it is still running.
    exitAnimEnd = {};
    ExitAnimEnd();
}

} // namespace Game::Character::CharacterController
