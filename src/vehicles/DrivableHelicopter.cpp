/*
 * Drives the helicopter's blades, blade sound and drag from one shared value, bladesRotateSpeed,
 * and looks after its pooled guns and its delayed fall. The controller sets that speed from
 * outside; without one it runs down here. Guns are taken in Drive and given back in GetOut or
 * DeInit. TipOverAfter starts the wait for the fall, and Drive cancels it before anything else.
 */
#include "src/vehicles/DrivableHelicopter.h"

#include "src/core/PoolManager.h"
#include "src/vehicles/HelicopterController.h"
#include "src/vehicles/guns/GunControllerPool.h"
#include "src/vehicles/guns/HelicopterGunController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Game::Vehicle {

using engine::Vector3;

void DrivableHelicopter::Awake()
{
    DrivableVehicle::Awake();
    if (!HasBlades())
        engine::Log::Error("{}: a helicopter without blades stays parked", gameObject().Name());
    bladesAudioSource = gameObject().GetComponentInChildren<engine::AudioSource>(true);
    if (bladesAudioSource)
        bladesAudioSource->Stop();
    // The top speed is read from the controller's template, so it is known before anyone flies;
    // sound and drag both divide by it.
    const HelicopterController* flying =
        VehicleControllerPrefab ? VehicleControllerPrefab->GetComponent<HelicopterController>() : nullptr;
    maxBladeRotateSpeed = flying ? flying->MaxBladesRotateSpeed : HelicopterController::DefaultMaxBladesRotateSpeed;
}

void DrivableHelicopter::Init()
{
    DrivableVehicle::Init();
    // A helicopter used before may still have had turning blades, so each new use starts with them
    // at rest.
    bladesRotateSpeed = 0.0f;
}

bool DrivableHelicopter::IsAbleToEnter() const { return HasBlades() && DrivableVehicle::IsAbleToEnter(); }

void DrivableHelicopter::DeInit()
{
    ReturnGuns();
    DrivableVehicle::DeInit();
}

void DrivableHelicopter::Drive(Character::HitEntity* driver)
{
    // Boarded again before it tipped over, it stays up.
    CancelTipOver();
    DrivableVehicle::Drive(driver);
    // Tested after the common Drive, so no guns are taken when that leaves the helicopter without
    // a controller. Guns already held are kept rather than taken twice.
    if (!GunController || gunControllerLocal || !Controller())
        return;
    gunControllerLocal = TakeGunController<HelicopterGunController>(*GunController, *this);
    if (gunControllerLocal)
        gunControllerLocal->Init(*this, driver);
}

void DrivableHelicopter::GetOut()
{
    DrivableVehicle::GetOut();
    ReturnGuns();
}

void DrivableHelicopter::ReturnGuns()
{
    if (gunControllerLocal && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(gunControllerLocal.Get());
    // Cleared even when the pool is gone, so a second call, as when DeInit follows GetOut, has
    // nothing left to return and the next Drive can take guns again.
    gunControllerLocal = nullptr;
}

bool DrivableHelicopter::AddObstacle()
{
    const bool created = DrivableVehicle::AddObstacle();
    // The extra obstacles follow the body's own: if the common call made none, they stay off.
    if (created && AdditionalObstacles)
        AdditionalObstacles->SetActive(true);
    return created;
}

void DrivableHelicopter::RemoveObstacle()
{
    DrivableVehicle::RemoveObstacle();
    if (AdditionalObstacles && AdditionalObstacles->ActiveSelf())
        AdditionalObstacles->SetActive(false);
}

HelicopterController* DrivableHelicopter::Flying() const { return dynamic_cast<HelicopterController*>(Controller()); }

bool DrivableHelicopter::IsGrounded() const
{
    const HelicopterController* flying = Flying();
    return !flying || flying->IsGrounded();
}

void DrivableHelicopter::TipOverAfter(float delay)
{
    // An earlier wait is stopped first, so that two calls don't topple the helicopter twice.
    CancelTipOver();
    tipOver = StartRoutine(TipOver(delay));
}

void DrivableHelicopter::CancelTipOver() { StopRoutine(tipOver); }

engine::Routine DrivableHelicopter::TipOver(float delay)
{
    co_await engine::WaitForSeconds(delay);
    // The wait is over, so the handle is dropped and TipOverPending turns false even if there is
    // no body to push.
    tipOver = {};
    engine::Rigidbody* body = MainRigidbody();
    if (!body)
        co_return;
    body->SetUseGravity(true);
    body->SetAngularDrag(HelicopterController::FallingAngularDrag);
    const float push = HelicopterController::EvacuationForce;
    body->AddForce(-transform().Forward() * push, engine::ForceMode::VelocityChange);
    body->AddTorque(transform().Right() * push, engine::ForceMode::VelocityChange);
}

void DrivableHelicopter::FixedUpdate()
{
    DrivableVehicle::FixedUpdate();
    // The speed is settled first, so the sound and drag of this step follow the same value.
    SpinBlades(engine::Time::DeltaTime());
    BladeSound();
    AirDrag();
}

void DrivableHelicopter::SpinBlades(float deltaTime)
{
    if (bladesRotateSpeed <= 0.0f)
        return;
    // At a loss of 1 per second, blades left at a speed of 10 take 10 seconds to stop. While a
    // controller is there the speed is left to it.
    if (!Controller())
        bladesRotateSpeed = std::max(0.0f, bladesRotateSpeed - BladesRunDownPerSecond * deltaTime);
    // The speed is used as an angle per step and is not scaled by the step's time, so a different
    // physics rate would change how fast the blades appear to turn.
    for (const auto& blade : {BigBlade, SmallBlade})
        if (blade)
            blade->Rotate(Vector3::Up(), bladesRotateSpeed);
}

void DrivableHelicopter::BladeSound()
{
    if (!bladesAudioSource)
        return;
    if (bladesRotateSpeed <= 0.0f) {
        if (bladesAudioSource->IsPlaying())
            bladesAudioSource->Stop();
        return;
    }
    if (!bladesAudioSource->IsPlaying())
        bladesAudioSource->Play();
    // The pitch is the share of full speed: 5 out of 20 plays at a quarter.
    bladesAudioSource->SetPitch(bladesRotateSpeed / maxBladeRotateSpeed);
}

void DrivableHelicopter::AirDrag()
{
    engine::Rigidbody* body = MainRigidbody();
    if (!body)
        return;
    // In flight, half the top blade speed with a RigidbodyMaxDrag of 1 gives 0.5, and still blades
    // give none. Without a helicopter controller IsGrounded is true, so GroundDrag applies even in
    // mid-air.
    const float drag = IsGrounded() ? GroundDrag : bladesRotateSpeed / maxBladeRotateSpeed * RigidbodyMaxDrag;
    body->SetDrag(drag);
    body->SetAngularDrag(drag);
}

void DrivableHelicopter::Declare(engine::Declaration<DrivableHelicopter>& d)
{
    d.Inherit<DrivableVehicle>()
        .Field("GunController", &DrivableHelicopter::GunController)
        .Field("MinigunPoint", &DrivableHelicopter::MinigunPoint)
        .Field("RocketsPoints", &DrivableHelicopter::RocketsPoints)
        .Field("BigBlade", &DrivableHelicopter::BigBlade)
        .Field("SmallBlade", &DrivableHelicopter::SmallBlade)
        .Field("AdditionalObstacles", &DrivableHelicopter::AdditionalObstacles)
        .Field("RigidbodyMaxDrag", &DrivableHelicopter::RigidbodyMaxDrag);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableHelicopter);
