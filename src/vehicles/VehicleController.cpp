/*
 * Ties a controller to one vehicle for the length of a ride and undoes that afterwards. Init
 * borrows the model data from the pool, takes the vehicle's body and sets up controls, camera and
 * engine sound; DeInit stops the sound, clears the references and gives the model data back. In
 * between, FixedUpdate regenerates the hero's stats and watches for deep water, using the vehicle
 * reference as its sign that a ride is on.
 */
#include "src/vehicles/VehicleController.h"

#include "src/audio/RadioManager.h"
#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/WaterSensor.h"
#include "src/core/PoolManager.h"
#include "src/input/Controls.h"
#include "src/input/ControlsPanelManager.h"
#include "src/progress/StatsManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/ui/DangerIndicator.h"
#include "src/vehicles/VehicleAccessories.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Vehicle {

using engine::Vector3;

void VehicleController::Init(DrivableVehicle& target)
{
    auto& pool = GlobalComponent::PoolManager::Instance();
    // A vehicle without this prefab leaves specific empty, and PlayerSkeleton then returns null.
    if (target.VehicleSpecificPrefab) {
        specific = pool.GetFromPool<VehicleSpecific>(*target.VehicleSpecificPrefab);
        specific->transform().SetParent(&transform(), false);
        specific->transform().SetLocalPosition(Vector3::Zero());
        specific->transform().SetLocalRotation(engine::Quaternion::Identity());
    }
    MainRigidbody = target.MainRigidbody();
    // Has to be read before ApplyCenterOfMass below is given the vehicle's own point, or the
    // body's original centre would be lost.
    if (MainRigidbody)
        primordialCenterOfMass = MainRigidbody->CenterOfMass();
    vehicle = &target;
    // A scene without on-screen controls (a headless run) drives from the desktop keys alone.
    if (GlobalComponent::ControlsPanelManager::Find())
        GlobalComponent::Controls::SetControlsByVehicle(GetVehicleType());
    if (CameraFollowsAtOnce())
        SetCameraFollowTarget(target);
    player = Character::PlayerInteractionsManager::Player();
    target.ApplyCenterOfMass(target.VehiclePoints.CenterOfMass.Get());
    // A model without engine notes drives silently.
    const auto* model = dynamic_cast<const CarSpecific*>(specific.Get());
    // The cast gives null both for missing model data and for data of another kind, so either case
    // skips the sound.
    if (EngineAudioSource && model && !model->EngineSounds.empty() && model->EngineSounds.front()) {
        EngineAudioSource->SetClip(model->EngineSounds.front());
        EngineAudioSource->Play();
    }
    // Controllers are pooled, so a mark left from an earlier ride must not restart the engine in
    // this one.
    drowned = false;
    IsInitialized = true;
}

void VehicleController::SetCameraFollowTarget(DrivableVehicle& target) const
{
    Character::CameraManager* camera = Character::CameraManager::Instance();
    if (!camera)
        return;
    camera->SetCameraTarget(&target.transform());
    // Without the wanted mode the camera still follows the vehicle, but in the mode it already
    // had.
    if (!camera->HasMode(CameraModeType))
        return;
    if (Character::Modes::CameraMode* mode = camera->SetMode(CameraModeType, true))
        mode->SetCameraConfigMode(ConfigName);
}

void VehicleController::DeInit(DeInitCallback callbackAfterDeInit)
{
    IsInitialized = false;
    if (EngineAudioSource) {
        EngineAudioSource->Stop();
        EngineAudioSource->SetClip(nullptr);
    }
    MainRigidbody = nullptr;
    vehicle = nullptr;
    // The pool is asked for only while it exists; the reference is dropped either way.
    if (specific && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(specific.Get());
    specific = nullptr;
    // Runs last because the callback may hand this controller back to the pool, and by then it
    // holds no vehicle, body or model data. An empty function is skipped, as calling one would
    // throw.
    if (callbackAfterDeInit)
        callbackAfterDeInit();
}

float VehicleController::HeroStat(StatsList stat)
{
    return StatsManager::Instance() ? StatsManager::GetPlayerStat(stat) : 1.0f;
}

engine::Transform* VehicleController::PlayerSkeleton() const { return specific ? specific->PlayerSkeleton() : nullptr; }

void VehicleController::DisableEngine()
{
    engineEnabled = false;
    if (Audio::RadioManager* radio = Audio::RadioManager::Instance())
        radio->DisableRadio();
}

void VehicleController::FixedUpdate()
{
    if (!vehicle)
        return;
    // Comes before the water check, whose early return would otherwise stop regeneration in deep
    // water.
    if (Character::CharacterController::Player* hero = player.Get())
        hero->RegenerateStats();
    const Character::WaterSensor* sensor = vehicle->WaterSensor.Get();
    if (sensor && sensor->InWater() && vehicle->DeepInWater) {
        // Marks only an engine that was still running when the water got deep. One already off for
        // another reason stays unmarked, and so is not started again on leaving the water.
        if (engineEnabled)
            drowned = true;
        // Called on every physics step spent in deep water, not just the first, so an override has
        // to bear being repeated.
        Drowning();
        UI::DangerIndicator::Activate();
        return;
    }
    // The mark is cleared first, so the engine is started once on leaving the water and not on
    // each later step.
    if (drowned) {
        drowned = false;
        EnableEngine();
    }
    UI::DangerIndicator::Deactivate();
}

void VehicleController::Declare(engine::Declaration<VehicleController>& d)
{
    d.Field("CameraModeType", &VehicleController::CameraModeType)
        .Field("ConfigName", &VehicleController::ConfigName)
        .Field("VehicleType", &VehicleController::VehicleType)
        .Field("EngineAudioSource", &VehicleController::EngineAudioSource)
        .Field("BrakeAudioSource", &VehicleController::BrakeAudioSource);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::VehicleController);
