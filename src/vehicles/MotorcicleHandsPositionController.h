#pragma once

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game::Vehicle {

// Bends the motorbike rider's arms, spine and chest with the handlebar: between the middle pose and the pose
// of a full turn to either side, by how far the handlebar is turned. The poses are authored on the template
// with the six Set operations; the game only plays them.
class MotorcicleHandsPositionController : public engine::Component {
public:
    // One authored bone rotation (Euler degrees), turned into a quaternion once.
    struct BoneState {
        engine::Vector3 rotation;
        engine::Quaternion _QRotation;
        bool rotInit = false;

        const engine::Quaternion& Rotation();
        void Store(const engine::Vector3& euler);

        static void DeclareFields(engine::RecordFields<BoneState>& f) { f.Field("rotation", &BoneState::rotation); }
    };

    struct BoneHandler {
        engine::Ref<engine::Transform> bone;
        BoneState TurnLeftState;
        BoneState MiddleState;
        BoneState TurnRightState;

        // The bone posed for a turn of `share` (-1 full left .. 1 full right).
        void Pose(float share);

        static void DeclareFields(engine::RecordFields<BoneHandler>& f)
        {
            f.Field("bone", &BoneHandler::bone)
                .Field("TurnLeftState", &BoneHandler::TurnLeftState)
                .Field("MiddleState", &BoneHandler::MiddleState)
                .Field("TurnRightState", &BoneHandler::TurnRightState);
        }
    };

    struct Arm {
        BoneHandler Upperarm;
        BoneHandler Forearm;

        static void DeclareFields(engine::RecordFields<Arm>& f)
        {
            f.Field("Upperarm", &Arm::Upperarm).Field("Forearm", &Arm::Forearm);
        }
    };

    // Positions are Euler angles: the middle ("zero") and the full-turn ("max") angles of the spine and chest.
    struct Spine {
        engine::Ref<engine::Transform> spineTransform;
        engine::Vector3 maxSpinePosition;
        engine::Vector3 zeroSpinePosition;
        engine::Ref<engine::Transform> chestTransform;
        engine::Vector3 maxChestPosition;
        engine::Vector3 zeroChestPosition;

        static void DeclareFields(engine::RecordFields<Spine>& f)
        {
            f.Field("spineTransform", &Spine::spineTransform)
                .Field("maxSpinePosition", &Spine::maxSpinePosition)
                .Field("zeroSpinePosition", &Spine::zeroSpinePosition)
                .Field("chestTransform", &Spine::chestTransform)
                .Field("maxChestPosition", &Spine::maxChestPosition)
                .Field("zeroChestPosition", &Spine::zeroChestPosition);
        }
    };

    Spine spine;
    Arm LeftArm;
    Arm RightArm;
    engine::Ref<engine::Transform> SteeringWheel;
    // Degrees of the handlebar's local z: a full turn, and the middle.
    float MaxSteeringAngle = 40.0f;
    float ZeroSteeringAngle = 0.0f;

    void SetArms(engine::Transform* lUpperArm, engine::Transform* lForeArm, engine::Transform* rUpperArm,
                 engine::Transform* rForeArm);
    void SetMiddlePosition();
    void SetRightPosition();
    void SetLeftPosition();
    void SetCharacterMiddlePosition();
    void SetCharacterRightPosition();
    void SetCharacterLeftPosition();

    // The handlebar's turn as a share of a full one, -1 (left) .. 1 (right).
    float SteerShare() const;

    void Update() override;

    static void Declare(engine::Declaration<MotorcicleHandsPositionController>& d);

private:
    enum class Pose { Left, Middle, Right };
    void Store(Pose pose);
    void Apply(Pose pose);
    void PoseSpine(float share) const;
};

} // namespace Game::Vehicle
