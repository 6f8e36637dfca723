/*
 * Throws a wreck's wheels off and later rebuilds it for reuse from the local poses kept in
 * startedTranforms. Init has to run before DeInitWithDelay, as it alone fills that list. The
 * delayed routine walks the list without emptying it, so the same poses serve the wreck's next
 * use.
 */
#include "src/vehicles/DestroyedCar.h"

#include "src/core/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Vehicle {

void DestroyedCar::Init()
{
    // The poses are read before the first throw, since Throw takes the wheels off their parent and
    // their local values then no longer relate to the wreck. Later calls keep this first record.
    if (!recorded) {
        recorded = true;
        for (const auto* side : {&LeftWheels, &RightWheels})
            for (const auto& wheel : *side)
                if (wheel) {
                    engine::Transform& t = wheel->transform();
                    startedTranforms.push_back({&t, t.LocalPosition(), t.LocalRotation()});
                }
        if (startedTranforms.empty())
            engine::Log::Warning("{}: a wreck without wheels throws none", gameObject().Name());
    }
    const engine::Vector3 right = transform().Right();
    Throw(LeftWheels, -right * WheelPushStrength);
    Throw(RightWheels, right * WheelPushStrength);
}

void DestroyedCar::Throw(const std::vector<engine::Ref<engine::Rigidbody>>& wheels, const engine::Vector3& force) const
{
    for (const auto& wheel : wheels) {
        if (!wheel)
            continue;
        wheel->transform().SetParent(nullptr, true);
        wheel->AddForce(force);
    }
}

void DestroyedCar::DeInitWithDelay(float delay) { StartRoutine(PutBackAfter(delay)); }

engine::Routine DestroyedCar::PutBackAfter(float delay)
{
    co_await engine::WaitForSeconds(delay);
    for (const StartedTranform& started : startedTranforms) {
        engine::Transform* wheel = started.Object.Get();
        if (!wheel)
            continue;
        // The parent is set first because the local position and rotation that follow are measured
        // from it.
        wheel->SetParent(&transform(), false);
        wheel->SetLocalPosition(started.LocalPosition);
        wheel->SetLocalRotation(started.LocalRotation);
    }
    if (GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(&gameObject());
}

void DestroyedCar::Declare(engine::Declaration<DestroyedCar>& d)
{
    d.Field("LeftWheels", &DestroyedCar::LeftWheels)
        .Field("RightWheels", &DestroyedCar::RightWheels)
        .Field("WheelPushStrength", &DestroyedCar::WheelPushStrength);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DestroyedCar);
