/*
 * Seats the rider on a bicycle and feeds the state of the ride to the rider's animator. Init locks
 * the controls through the bike's crashed flag. The first Update that finds the hero in the
 * vehicle starts Seating, which raises isTweaking so that LateUpdate blends the skeletons, then
 * plays the mount and unlocks the bike. DeInit can cut this short and drops the animator, after
 * which Update does nothing until the next Init.
 */
#include "src/vehicles/BikeAnimatorController.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/BikeController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace Game::Vehicle {

void BikeAnimatorController::Init(engine::Animator* riderAnimator)
{
    tweakingTimer = 0.0f;
    isTweaking = false;
    sit = false;
    playerInteractionsManager = Character::PlayerInteractionsManager::Instance();
    bikeController = GetComponent<BikeController>();
    // BikeController::ReadInputs zeroes throttle and steering while this is set; Seating clears it
    // at its end.
    if (bikeController)
        bikeController->crashed = true;
    animator = riderAnimator;
    if (!animator)
        return;
    // A second ride mounts afresh.
    animator->SetBool(EnterParameter, false);
    animator->SetBool(SitParameter, false);
    animator->SetEnabled(true);
}

void BikeAnimatorController::Update()
{
    BikeController* bike = bikeController.Get();
    if (!bike || !bike->IsInitialized || !animator)
        return;
    // sit is raised when the routine starts, not when the rider is seated, so later frames do not
    // start a second one.
    if (playerInteractionsManager && playerInteractionsManager->inVehicle && !sit) {
        seating = StartRoutine(Seating());
        sit = true;
    }
    static const std::string steer = SteerParameter, direction = DirectionParameter, speed = SpeedParameter,
                             revers = ReversParameter;
    // Steering from -1 to 1 becomes 0 to 1, so straight ahead is 0.5. The direction cast below
    // truncates: a throttle of 0.7 gives 0.
    animator->SetFloat(steer, (bike->steerInput + 1.0f) * 0.5f);
    animator->SetInteger(direction, static_cast<int>(bike->MotorInput));
    animator->SetFloat(speed, bike->maxSpeed > 0.0f ? bike->Speed * maxAnimatorSpid / bike->maxSpeed : 0.0f);
    animator->SetBool(revers, bike->reversing);
}

engine::Routine BikeAnimatorController::Seating()
{
    isTweaking = true;
    // Outlasts the blend in LateUpdate by about two frames: a 0.02 s frame gives 0.34 s against
    // 0.3.
    co_await engine::WaitForSeconds(2.0f * engine::Time::DeltaTime() + tweakingTimeout);
    if (animator)
        animator->SetBool(EnterParameter, true);
    co_await engine::WaitForSeconds(TimeToSit);
    if (animator)
        animator->SetBool(SitParameter, true);
    if (bikeController)
        bikeController->crashed = false;
}

void BikeAnimatorController::LateUpdate()
{
    Character::PlayerInteractionsManager* interactions = playerInteractionsManager.Get();
    if (!isTweaking || !interactions)
        return;
    tweakingTimer += engine::Time::DeltaTime();
    if (interactions->CharacterHips() && interactions->DriverHips())
        Character::PlayerInteractionsManager::TweakingSkeleton(*interactions->CharacterHips(), *interactions->DriverHips(),
                                                               tweakingTimer);
    if (tweakingTimer >= tweakingTimeout) {
        interactions->SwitchSkeletons(true, true);
        tweakingTimer = 0.0f;
        isTweaking = false;
    }
}

void BikeAnimatorController::DeInit()
{
    // Left running, the routine would still unlock the bike after the ride had ended.
    StopRoutine(seating);
    isTweaking = false;
    if (animator) {
        animator->Rebind();
        animator->SetEnabled(false);
    }
    // With sit cleared, a kept animator would let Update start Seating again while inVehicle is
    // still set.
    animator = nullptr;
    sit = false;
}

void BikeAnimatorController::Declare(engine::Declaration<BikeAnimatorController>& d)
{
    d.Field("TimeToSit", &BikeAnimatorController::TimeToSit);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::BikeAnimatorController);
