/*
 * Bends a rider's arms and spine to match a steering wheel. Poses are recorded from the live bones
 * for middle, right and left; each frame the wheel's angle becomes a signed share from -1 to 1,
 * which blends from the middle pose towards one side. The arms need their bones, from SetArms or
 * the declared fields, before a pose can be recorded or shown. Recorded poses can also be put back
 * whole, wheel included.
 */
#include "src/vehicles/MotorcicleHandsPositionController.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Game::Vehicle {

using engine::Quaternion;
using engine::Vector3;

// Converts the Euler angles on first use and keeps the result. Code that changes the angles has to
// go through Store, or a quaternion built earlier stays in use.
const Quaternion& MotorcicleHandsPositionController::BoneState::Rotation()
{
    if (!rotInit) {
        _QRotation = Quaternion::Euler(rotation);
        rotInit = true;
    }
    return _QRotation;
}

void MotorcicleHandsPositionController::BoneState::Store(const Vector3& euler)
{
    rotation = euler;
    rotInit = false;
}

void MotorcicleHandsPositionController::BoneHandler::Pose(float share)
{
    if (!bone)
        return;
    // The sign picks the side and the size sets the blend: -0.25 goes a quarter of the way from
    // middle to left. At 0 the right state is picked, but with no weight.
    BoneState& curState = share < 0.0f ? TurnLeftState : TurnRightState;
    bone->SetLocalRotation(Quaternion::Lerp(MiddleState.Rotation(), curState.Rotation(), std::abs(share)));
}

float MotorcicleHandsPositionController::SteerShare() const
{
    // A zero limit would divide by zero below, so it reads as no steering.
    if (!SteeringWheel || MaxSteeringAngle == 0.0f)
        return 0.0f;
    // Signed, so that a turn to the left reads as one rather than as nearly a full circle.
    const float turned = engine::Mathf::DeltaAngle(ZeroSteeringAngle, SteeringWheel->LocalEulerAngles().z);
    // With a zero angle of 0 and a limit of 40, a wheel at 350 degrees is turned by -10 and gives
    // -0.25. Turning past the limit holds the end pose.
    return engine::Mathf::Clamp(turned / MaxSteeringAngle, -1.0f, 1.0f);
}

void MotorcicleHandsPositionController::Update()
{
    const float share = SteerShare();
    // Loops over pointers, so the members themselves are posed and their cached rotations survive
    // to the next frame.
    for (Arm* arm : {&LeftArm, &RightArm}) {
        arm->Upperarm.Pose(share);
        arm->Forearm.Pose(share);
    }
    PoseSpine(share);
}

void MotorcicleHandsPositionController::PoseSpine(float share) const
{
    // The spine has a single end pose for both directions, so only the size of the share matters.
    const float amount = std::abs(share);
    // A rest pose of exactly zero counts as not recorded, and the bone is then left alone; the
    // chest follows the same rule.
    if (spine.spineTransform && spine.zeroSpinePosition != Vector3::Zero())
        spine.spineTransform->SetLocalRotation(Quaternion::Lerp(Quaternion::Euler(spine.zeroSpinePosition),
                                                                Quaternion::Euler(spine.maxSpinePosition), amount));
    if (spine.chestTransform && spine.zeroChestPosition != Vector3::Zero())
        spine.chestTransform->SetLocalRotation(Quaternion::Lerp(Quaternion::Euler(spine.zeroChestPosition),
                                                                Quaternion::Euler(spine.maxChestPosition), amount));
}

// Replaces only the bones; the poses recorded so far stay and apply to the new ones. A null bone
// is skipped when posing and recording.
void MotorcicleHandsPositionController::SetArms(engine::Transform* lUpperArm, engine::Transform* lForeArm,
                                                engine::Transform* rUpperArm, engine::Transform* rForeArm)
{
    LeftArm.Upperarm.bone = lUpperArm;
    LeftArm.Forearm.bone = lForeArm;
    RightArm.Upperarm.bone = rUpperArm;
    RightArm.Forearm.bone = rForeArm;
}

void MotorcicleHandsPositionController::Store(Pose pose)
{
    for (Arm* arm : {&LeftArm, &RightArm})
        for (BoneHandler* handler : {&arm->Upperarm, &arm->Forearm}) {
            if (!handler->bone)
                continue;
            BoneState& state = pose == Pose::Left ? handler->TurnLeftState
                               : pose == Pose::Right ? handler->TurnRightState
                                                     : handler->MiddleState;
            // Going through Store also drops the cached quaternion of the old pose.
            state.Store(handler->bone->LocalEulerAngles());
        }
    // Left and right both write the spine's one end pose, so whichever is recorded last is the one
    // kept.
    const bool middle = pose == Pose::Middle;
    if (spine.spineTransform)
        (middle ? spine.zeroSpinePosition : spine.maxSpinePosition) = spine.spineTransform->LocalEulerAngles();
    if (spine.chestTransform)
        (middle ? spine.zeroChestPosition : spine.maxChestPosition) = spine.chestTransform->LocalEulerAngles();
}

void MotorcicleHandsPositionController::Apply(Pose pose)
{
    const float share = pose == Pose::Left ? -1.0f : pose == Pose::Right ? 1.0f : 0.0f;
    if (SteeringWheel) {
        const Vector3 e = SteeringWheel->LocalEulerAngles();
        // Turns the wheel as well, so that the next Update reads the same share instead of undoing
        // the pose. With a zero angle of 10 and a limit of 40, left sets z to -30; x and y stay as
        // they were.
        SteeringWheel->SetLocalEulerAngles(Vector3(e.x, e.y, ZeroSteeringAngle + share * MaxSteeringAngle));
    }
    for (Arm* arm : {&LeftArm, &RightArm}) {
        arm->Upperarm.Pose(share);
        arm->Forearm.Pose(share);
    }
    // Written directly, without the zero check that PoseSpine makes, so a zero pose is applied
    // here too.
    if (spine.spineTransform)
        spine.spineTransform->SetLocalEulerAngles(share == 0.0f ? spine.zeroSpinePosition : spine.maxSpinePosition);
    if (spine.chestTransform)
        spine.chestTransform->SetLocalEulerAngles(share == 0.0f ? spine.zeroChestPosition : spine.maxChestPosition);
}

void MotorcicleHandsPositionController::SetMiddlePosition() { Store(Pose::Middle); }
void MotorcicleHandsPositionController::SetRightPosition() { Store(Pose::Right); }
void MotorcicleHandsPositionController::SetLeftPosition() { Store(Pose::Left); }
// These three show what the three above recorded, so the matching pose has to be stored or loaded
// first.
void MotorcicleHandsPositionController::SetCharacterMiddlePosition() { Apply(Pose::Middle); }
void MotorcicleHandsPositionController::SetCharacterRightPosition() { Apply(Pose::Right); }
void MotorcicleHandsPositionController::SetCharacterLeftPosition() { Apply(Pose::Left); }

void MotorcicleHandsPositionController::Declare(engine::Declaration<MotorcicleHandsPositionController>& d)
{
    d.Field("spine", &MotorcicleHandsPositionController::spine)
        .Field("LeftArm", &MotorcicleHandsPositionController::LeftArm)
        .Field("RightArm", &MotorcicleHandsPositionController::RightArm)
        .Field("SteeringWheel", &MotorcicleHandsPositionController::SteeringWheel)
        .Field("MaxSteeringAngle", &MotorcicleHandsPositionController::MaxSteeringAngle)
        .Field("ZeroSteeringAngle", &MotorcicleHandsPositionController::ZeroSteeringAngle);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::MotorcicleHandsPositionController);
