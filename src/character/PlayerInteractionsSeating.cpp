/*
 * Moves the hero's body onto a vehicle's seat and his bones onto the pose of its driver skeleton,
 * and puts the skeleton back under his own model afterwards. SetDriverSkeleton must run first, as
 * it finds the four bones the other methods share. SlideToSeat then carries the whole hero to an
 * entry point and starts the tweak, and BlendSkeleton advances it each frame through SettleOnSeat
 * until tweakTimeOut has passed. SeatAtOnce reaches the same end pose in a single step.
 */
#include "src/character/PlayerInteractionsManager.h"

#include "src/character/actions/PlayerActionController.h"
#include "src/character/internal/HeroSkeleton.h"
#include "src/vehicles/DrivableBike.h"
#include "src/vehicles/DrivableMotorcycle.h"
#include "src/vehicles/VehicleController.h"

#include "engine/animation/Animator.h"

#include "engine/core/Time.h"

namespace Game::Character {

using CharacterController::AnimationController;
using engine::Quaternion;
using engine::Vector3;
using Vehicle::DrivableVehicle;
using Vehicle::VehicleType;

namespace {

// The seat slide ends this close (squared) to the seat.
constexpr float SeatReachedSqr = 0.1f;

// Index into EnterFromPositions for a forced entry into anything but a motorcycle. A vehicle with
// fewer than four points has no such seat, and SlideToSeat then just ends.
constexpr int ForcedEntrySeat = 3;

engine::Transform* Child(engine::Transform* parent, const char* name)
{
    return parent ? parent->Find(name) : nullptr;
}

// The hero's yaw kept, pitch and roll cleared.
void Upright(engine::Transform& t)
{
    t.SetRotation(Quaternion::Euler(0.0f, t.EulerAngles().y, 0.0f));
}

} // namespace

// Needs a hero, as `player` is dereferenced unchecked. A missing controller or bone leaves the
// driver's references null, and the blend then does not start.
void PlayerInteractionsManager::SetDriverSkeleton(DrivableVehicle& vehicle)
{
    skeletonOfCharacter = HeroBone(*player, false);
    characterHips = HeroBone(*player, true);
    const Vehicle::VehicleController* controller = vehicle.Controller();
    // The bicycle pedals a rider skeleton of its own; the other kinds seat the driver on their model's.
    if (const auto* bike = dynamic_cast<const Vehicle::DrivableBike*>(&vehicle))
        skeletonInVehicle = bike->metarig;
    else
        skeletonInVehicle = controller ? Child(controller->PlayerSkeleton(), "metarig") : nullptr;
    driverHips = Child(skeletonInVehicle.Get(), "hips");
}

// Undoes the reparenting done by MoveCharacterToSitPosition, which hangs the hips beside the
// driver's hips and so outside the hero's own skeleton.
void PlayerInteractionsManager::ResetCharacterHipsPlace()
{
    if (characterHips && skeletonOfCharacter)
        characterHips->SetParent(skeletonOfCharacter.Get(), true);
}

// Switching on puts the hero's skeleton beside the driver's, under the same parent, so that it
// travels with the vehicle; switching off returns it to his model. The rebind flag also resets the
// skeleton's local pose and makes the animator concerned find its bones again.
void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind)
{
    if (!skeletonOfCharacter || !player)
        return;
    if (on) {
        if (!skeletonInVehicle)
            return;
        skeletonOfCharacter->SetParent(skeletonInVehicle->Parent(), true);
        const auto* bike = dynamic_cast<const Vehicle::DrivableBike*>(LastDrivableVehicle.Get());
        if (isAnimatorRebind && bike && bike->animator()) {
            // The bicycle's animator takes the hero's skeleton in its rider's place: the first of that name.
            skeletonOfCharacter->SetLocalPosition(skeletonInVehicle->LocalPosition());
            skeletonOfCharacter->SetLocalRotation(skeletonInVehicle->LocalRotation());
            skeletonOfCharacter->SetAsFirstSibling();
            // Rebinding comes last because it must find the skeleton already in its new place
            // among the siblings.
            bike->animator()->Rebind();
        }
        return;
    }
    engine::Transform* model = player->rootModel ? &player->rootModel->transform() : &player->transform();
    skeletonOfCharacter->SetParent(model, true);
    if (isAnimatorRebind) {
        if (AnimationController* motor = animationController(); motor && motor->MainAnimatorOf())
            motor->MainAnimatorOf()->Rebind();
        // The pose is cleared after the rebind, so the skeleton ends exactly at the model's
        // origin.
        skeletonOfCharacter->SetLocalPosition(Vector3::Zero());
        skeletonOfCharacter->SetLocalRotation(Quaternion::Identity());
    }
}

// Below 1, `tic` is the share of the remaining gap closed by one call: with 0.2, a gap of 1 m
// becomes 0.8 m, then 0.64 m. It never quite closes that way, so 1 or more copies the sample
// exactly.
void PlayerInteractionsManager::MoveCharacterToSitPosition(engine::Transform& character, const engine::Transform& sample,
                                                           float tic)
{
    character.SetParent(sample.Parent(), true);
    if (tic < 1.0f) {
        character.SetPosition(Vector3::Lerp(character.Position(), sample.Position(), tic));
        character.SetRotation(Quaternion::Slerp(character.Rotation(), sample.Rotation(), tic));
    } else {
        character.SetPosition(sample.Position());
        character.SetRotation(sample.Rotation());
    }
}

// Bones are matched by name, level by level; one without a namesake is skipped with everything
// below it and is just carried along by its parent. The parent is turned before its children,
// since turning it afterwards would turn them too. Positions are left alone, which keeps the
// hero's own bone lengths.
void PlayerInteractionsManager::TweakingSkeleton(engine::Transform& character, const engine::Transform& sample, float tic)
{
    character.SetRotation(tic < 1.0f ? Quaternion::Slerp(character.Rotation(), sample.Rotation(), tic)
                                     : sample.Rotation());
    for (engine::Transform* child : character.Children())
        if (const engine::Transform* match = sample.Find(child->gameObject().Name()))
            TweakingSkeleton(*child, *match, tic);
}

void PlayerInteractionsManager::StopTweakingSkeleton()
{
    if (AnimationController* motor = animationController())
        motor->StopTweak();
    // Without this the next blend would start with part of its time already used up.
    tweakTimer = 0.0f;
}

void PlayerInteractionsManager::ClearPitchAndRoll() const
{
    if (player)
        Upright(player->transform());
}

void PlayerInteractionsManager::SlideToSeat()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (!vehicle || !player) {
        MovePlayerToVehicle = false;
        return;
    }
    const auto& points = vehicle->VehiclePoints.EnterFromPositions;
    const bool bike = dynamic_cast<const Vehicle::DrivableMotorcycle*>(vehicle) != nullptr;
    // A motorcycle is boarded from the hero's side: point 0 on the left, point 1 otherwise. Other
    // vehicles use point 0, unless the entry is forced.
    std::size_t i = bike && !vehicle->PointOnTheLeft(player->transform().Position()) ? 1 : 0;
    if (forceEnter && !bike)
        i = ForcedEntrySeat;
    if (i >= points.size() || !points[i]) {
        MovePlayerToVehicle = false;
        return;
    }
    engine::Transform& hero = player->transform();
    const engine::Transform& seat = *points[i];
    // The position closes a share of the gap that depends on frame time: at speed 10 and a 0.02 s
    // frame, a fifth of it. The turn is a fixed share per frame, and the default of 1 faces him
    // the seat's way in the first frame.
    hero.SetPosition(Vector3::Lerp(hero.Position(), seat.Position(), engine::Time::DeltaTime() * MovePlayerToVehicleSpeed));
    hero.SetRotation(Quaternion::Slerp(hero.Rotation(), seat.Rotation(), RotatePlayerToVehicleSpeed));
    // The limit is a squared distance, so the snap onto the seat comes at about 0.32 m.
    if ((hero.Position() - seat.Position()).SqrMagnitude() >= SeatReachedSqr)
        return;
    hero.SetPosition(seat.Position());
    hero.SetRotation(seat.Rotation());
    MovePlayerToVehicle = false;
    // At the seat the body settles onto the vehicle's driver skeleton.
    if (AnimationController* motor = animationController(); motor && driverHips && characterHips) {
        // The main animator is switched off before the tweak starts, otherwise it would go on
        // posing the bones that the blend is turning.
        if (motor->MainAnimatorOf())
            motor->MainAnimatorOf()->SetEnabled(false);
        motor->StartTweak();
    }
}

void PlayerInteractionsManager::BlendSkeleton()
{
    AnimationController* motor = animationController();
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (!motor || !motor->TweakStarted() || !vehicle || !characterHips || !driverHips)
        return;
    // The time is tested before the step, so even a tweakTimeOut of 0 gives one step: the timer is
    // not yet above 0 in the first frame, and the blend stops in the next.
    if (tweakTimer > tweakTimeOut) {
        motor->StopTweak();
        tweakTimer = 0.0f;
        return;
    }
    tweakTimer += engine::Time::DeltaTime();
    TweakingTic = vehicle->ToSitPositionLerpTic;
    SettleOnSeat(*vehicle, TweakingTic);
}

// A `tic` of 1 copies the driver's pose outright. SetDriverSkeleton must have run for this
// vehicle, or the bones are missing or belong to another one.
void PlayerInteractionsManager::SeatAtOnce(DrivableVehicle& vehicle)
{
    if (characterHips && driverHips)
        SettleOnSeat(vehicle, 1.0f);
}

void PlayerInteractionsManager::SettleOnSeat(DrivableVehicle& vehicle, float tic)
{
    MoveCharacterToSitPosition(*characterHips, *driverHips, tic);
    TweakingSkeleton(*characterHips, *driverHips, tic);
    const VehicleType type = vehicle.GetVehicleType();
    if (type != VehicleType::Bicycle && type != VehicleType::Motorbike) {
        sitInVehicle = true;
        RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleEnterEnd), &vehicle);
    }
}

} // namespace Game::Character
