#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"

#include <vector>

namespace engine {
class WheelCollider;
}

namespace Game::Vehicle {

// A tank's track rig, per side: the wheel models, their colliders, the idler gears, the track's bones and the
// track renderer; and the point the exhaust leaves at. The tank's body holds it as its template sets it, its
// driving controller a copy taken over on Init.
struct DrivableTankRig {
    std::vector<engine::Ref<engine::Transform>> WheelTransformLeft;
    std::vector<engine::Ref<engine::Transform>> WheelTransformsRight;
    std::vector<engine::Ref<engine::WheelCollider>> WheelCollidersLeft;
    std::vector<engine::Ref<engine::WheelCollider>> WheelCollidersRight;
    std::vector<engine::Ref<engine::Transform>> UselessGearTransformsLeft;
    std::vector<engine::Ref<engine::Transform>> UselessGearTransformsRight;
    std::vector<engine::Ref<engine::Transform>> TrackBoneTransformsLeft;
    std::vector<engine::Ref<engine::Transform>> TrackBoneTransformsRight;
    engine::Ref<engine::GameObject> TrackObjectLeft;
    engine::Ref<engine::GameObject> TrackObjectRight;
    engine::Ref<engine::Transform> ExhaustGasPoint;

    template <typename T>
    static void DeclareRig(engine::Declaration<T>& d)
    {
        d.Field("WheelTransformLeft", &T::WheelTransformLeft)
            .Field("WheelTransformsRight", &T::WheelTransformsRight)
            .Field("WheelCollidersLeft", &T::WheelCollidersLeft)
            .Field("WheelCollidersRight", &T::WheelCollidersRight)
            .Field("UselessGearTransformsLeft", &T::UselessGearTransformsLeft)
            .Field("UselessGearTransformsRight", &T::UselessGearTransformsRight)
            .Field("TrackBoneTransformsLeft", &T::TrackBoneTransformsLeft)
            .Field("TrackBoneTransformsRight", &T::TrackBoneTransformsRight)
            .Field("TrackObjectLeft", &T::TrackObjectLeft)
            .Field("TrackObjectRight", &T::TrackObjectRight)
            .Field("ExhaustGasPoint", &T::ExhaustGasPoint);
    }
};

} // namespace Game::Vehicle
