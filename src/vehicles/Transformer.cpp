/*
 * Changes a robot into a car from the pool and back, for the hero on a key press and for NPCs when
 * other code calls Transform. Transform checks the cooldown, the parts and the room, then starts
 * one of two routines that play the change over time. `currentForm`, `transformating` and `car`
 * carry the state between the routines, the updates and the resets. While a car is held, its
 * health and the robot's are linked, and ReleaseCar must undo that before the car goes back. Init
 * has to run before a change, and DeInit makes the robot ready for another Init.
 */
#include "src/vehicles/Transformer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/audio/PointSoundManager.h"
#include "src/camera/CameraManager.h"
#include "src/camera/effects/EffectManager.h"
#include "src/camera/effects/SprintShake.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/AnimationController.h"
#include "src/character/HitEntity.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/physics/DontGoThroughThings.h"
#include "src/core/PoolManager.h"
#include "src/input/InputManager.h"
#include "src/npc/BaseControllerNPC.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleStatus.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Game::Vehicle {

using engine::Vector3;
using Character::CharacterController::AnimationController;
using NPC::BaseNPC;

namespace {

const int SpeedMultiplerHash = engine::Animator::StringToHash("SpeedMultipler");
const int TransformatingHash = engine::Animator::StringToHash("Transformating");

Character::PlayerInteractionsManager* Interactions() { return Character::PlayerInteractionsManager::Instance(); }

// Silent when there is no sound manager.
void PlaySound(const Vector3& at, Audio::TypeOfSound sound)
{
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(at, sound);
}

} // namespace

// Names the first missing part, or returns an empty string when the robot can transform. It is
// static and takes the object, so a robot can be tested before its Init has run; the parts it asks
// for are those of CanTransform.
std::string Transformer::MissingParts(const engine::GameObject& robot)
{
    const Transformer* transformer = robot.GetComponentInChildren<Transformer>(true);
    if (!transformer)
        return "no Transformer";
    if (!transformer->transformationModel)
        return "no transformation model";
    if (!transformer->carPrefab)
        return "no car template";
    return {};
}

void Transformer::Awake()
{
    bigDynamicLayer = engine::Layers::NameToLayer("Terrain");
}

// If Transform has already brought the robot in with a car, Init returns at once here and the car
// form is kept.
void Transformer::Start()
{
    ReportMissingParts();
    Init(TransformerForm::Robot);
}

void Transformer::ReportMissingParts() const
{
    const std::string missing = MissingParts(gameObject());
    if (missing.empty())
        return;
    // Once per template: every pooled copy of it has the same fault.
    static std::unordered_set<const engine::Template*> reported;
    // A robot without a source template has nothing to be remembered by, so it is logged each
    // time.
    const engine::Template* source = gameObject().SourceTemplate();
    if (source && !reported.insert(source).second)
        return;
    engine::Log::Error("Transformer '{}' has {}: it stays a robot", source ? source->Path() : gameObject().Name(), missing);
}

bool Transformer::CanTransform() const { return transformationModel && carPrefab; }

void Transformer::Say(const char* message) const
{
    if (DebugLog)
        engine::Log::Info(message);
}

// Runs once until DeInit clears `inited`. It looks up the components on the robot, any of which
// may be missing, so each use elsewhere tests for null. It ends with the robot model shown, and
// the transformation model and its box switched off.
void Transformer::Init(TransformerForm form)
{
    if (inited)
        return;
    Say("Заинициэйтился");
    if (robotModel)
        robotModel->SetActive(true);
    currentForm = form;
    mainAnimator = GetComponent<engine::Animator>();
    if (engine::GameObject* model = transformationModel.Get())
        transformAnimator = model->GetComponentInChildren<engine::Animator>(true);
    mainController = GetComponent<AnimationController>();
    baseNpc = GetComponent<BaseNPC>();
    owner = GetComponent<Character::HitEntity>();
    dontGoThroughThings = GetComponent<Character::DontGoThroughThings>();
    rb = GetComponent<engine::Rigidbody>();
    if (engine::BoxCollider* box = transformationCollider.Get()) {
        // Measured once: a robot back from the pool has its box at the size the last change left it.
        if (!colliderMeasured) {
            trColSize = box->Size();
            trColCenter = box->Center();
            colliderMeasured = true;
        }
        // FixedUpdate grows the box from nothing during a change; the full size lives on in
        // trColSize and trColCenter.
        box->SetSize(Vector3::Zero());
        box->gameObject().SetActive(false);
    }
    if (transformationModel)
        transformationModel->SetActive(false);
    inited = true;
}

// Stopping the routines cuts off a running change before its last line, so `transformating` has to
// be lowered here. The robot leaves its parent before ReleaseCar, because that call forgets the
// car this test needs. `currentForm` stays as it is until the next Init sets it.
void Transformer::DeInit()
{
    StopAllRoutines();
    transformating = false;
    if (transformationCollider)
        transformationCollider->gameObject().SetActive(false);
    if (transformationModel)
        transformationModel->SetActive(false);
    // A car form left behind (the hero died in it) goes back to the pool without the robot.
    if (const DrivableVehicle* vehicle = car.Get(); vehicle && transform().IsChildOf(vehicle->transform()))
        transform().SetParent(nullptr, true);
    ReleaseCar();
    inited = false;
}

void Transformer::Update()
{
    // Only a fresh press counts: holding the key does not start a second change, and a press made
    // during a change is used up even if the key is still down when it ends.
    if (isPlayer) {
        const bool held = Character::Input::InputManager::Instance().GetInput<bool>(Character::Input::InputType::Action, false);
        if (held && !actionHeld && !transformating)
            Transform();
        actionHeld = held;
    }
    // Root motion is off during a change, so the animation cannot move the robot.
    if (engine::Animator* animator = mainAnimator.Get())
        animator->applyRootMotion = !transformating;
}

// Steps the health link in either form, then scales the box while a change runs. With a change of
// 2 s, one second in gives t = 0.5 and half the size and centre. The test for a positive duration
// keeps the division valid. The scaling also runs on the way back to a robot, but the box's object
// is switched off then.
void Transformer::FixedUpdate()
{
    sharedHealth.Step();
    engine::BoxCollider* box = transformationCollider.Get();
    if (!transformating || currentForm != TransformerForm::Robot || !box || timeToTransformation <= 0.0f)
        return;
    const float t = std::clamp((engine::Time::FixedTime() - transformationStartTime) / timeToTransformation, 0.0f, 1.0f);
    box->SetSize(trColSize * t);
    box->SetCenter(trColCenter * t);
}

void Transformer::Transform() { Transform(nullptr, nullptr); }

// With `existingCar` the robot takes over that car and at once tries to leave it; `target` is the
// one an NPC goes for afterwards. A call during a change or within the cooldown is dropped without
// a sound. Any other call plays a sound: the main one if a change began, the failure one if parts
// or room were missing.
void Transformer::Transform(DrivableVehicle* existingCar, Character::HitEntity* target)
{
    const float now = engine::Time::Now();
    if (transformating || now - transformationTryTime < transformationTryCD)
        return;
    // Set before the checks, so a failed try also starts the cooldown.
    transformationTryTime = now;
    bool started = false;
    if (CanTransform()) {
        if (existingCar) {
            // The robot arrives in its car: it starts out in the car form.
            Init(TransformerForm::Car);
            // Set again because Init leaves the form alone on a robot that is already initialised.
            currentForm = TransformerForm::Car;
            car = existingCar;
            // The robot comes out with what the car went through.
            if (VehicleStatus* status = existingCar->GetVehicleStatus(); status && owner) {
                owner->Health.Set(status->Health.Current);
                sharedHealth.Link(*owner, *status);
            }
        }
        if (currentForm == TransformerForm::Car && EnoughSpaceForRobot()) {
            // The old routine is stopped first, so two changes never run on one robot.
            StopRoutine(routine);
            routine = StartRoutine(RobotTransformation(target));
            started = true;
        } else if (currentForm == TransformerForm::Robot && EnoughSpaceForCar()) {
            StopRoutine(routine);
            routine = StartRoutine(CarTransformation());
            started = true;
        }
    }
    PlaySound(transform().Position(), started ? Audio::TypeOfSound::TransformationMain : Audio::TypeOfSound::Fail);
}

// Tests the box at its full measured size, since the real one is at zero or part size outside a
// change. A box of 2 x 1.5 x 4 at scale 1 gives half extents of 1, 0.75 and 2. Without a box there
// is nothing to test and the change is allowed.
bool Transformer::EnoughSpaceForCar() const
{
    if (currentForm == TransformerForm::Car)
        return true;
    const engine::BoxCollider* box = transformationCollider.Get();
    if (!box)
        return true;
    const engine::Transform& frame = box->transform();
    const Vector3 scale = frame.LossyScale();
    const Vector3 half{trColSize.x * scale.x / 2.0f, trColSize.y * scale.y / 2.0f, trColSize.z * scale.z / 2.0f};
    const Vector3 centre = frame.Position() + frame.Rotation() * Vector3{trColCenter.x * scale.x, trColCenter.y * scale.y,
                                                                         trColCenter.z * scale.z};
    // Takes the Terrain layer out of the mask: on layer 8, for example, bit 8 is cleared. The
    // ground under the robot would otherwise count as an obstacle.
    const int mask = SpaceCheckMask & ~(1 << bigDynamicLayer);
    return !engine::Physics::CheckBox(centre, half, frame.Rotation(), mask);
}

// Casts one ray upwards from where PlaceRobotAtCar will put the robot, so the two must use the
// same offset. A robot without a parent is not inside a car and needs no room. Unlike the car's
// check, this one keeps Terrain in the mask if it is set there.
bool Transformer::EnoughSpaceForRobot() const
{
    if (currentForm == TransformerForm::Robot || !transform().Parent())
        return true;
    const DrivableVehicle* vehicle = car.Get();
    const engine::Transform& frame = vehicle ? vehicle->transform() : *transform().Parent();
    const Vector3 from = frame.Position() - OffsetOf(frame) + Vector3::Up() * RobotRoomLift;
    return !engine::Physics::Raycast(from, Vector3::Up(), RobotRoomHeight, SpaceCheckMask);
}

// Turns carOffset into world space along the frame's axes, without its scale. It is added to place
// the car from the robot and subtracted to place the robot from the car, so with (0, 0, 1) the car
// appears one unit ahead and the robot steps out one unit behind.
Vector3 Transformer::OffsetOf(const engine::Transform& frame) const
{
    return frame.Right() * carOffset.x + frame.Up() * carOffset.y + frame.Forward() * carOffset.z;
}

VehicleStatus* Transformer::CarStatus() const
{
    const DrivableVehicle* vehicle = car.Get();
    return vehicle ? vehicle->GetVehicleStatus() : nullptr;
}

// The two changes.

engine::Routine Transformer::CarTransformation()
{
    // Raised before the first wait, so further Transform calls are refused for the whole change.
    transformating = true;
    if (isPlayer) {
        if (AnimationController* motor = mainController.Get())
            motor->SetUseIKLook(false);
        if (Character::CameraManager* camera = Character::CameraManager::Instance())
            if (Character::Modes::CameraMode* mode = camera->GetCurrentCameraMode())
                mode->SetCameraConfigMode("Default");
        if (auto* effects = Character::CameraEffects::EffectManager::Instance())
            if (auto* shake = effects->GetComponent<Character::CameraEffects::SprintShake>())
                shake->Stop();
    }
    co_await engine::WaitForSeconds(timeToTPose);

    if (mainAnimator)
        mainAnimator->SetEnabled(false);
    // The growth in FixedUpdate counts from here. It has already been running through the first
    // wait with an older start time, so the box may be at full size and is set back to zero before
    // it is switched on.
    transformationStartTime = engine::Time::FixedTime();
    if (engine::BoxCollider* box = transformationCollider.Get()) {
        box->SetSize(Vector3::Zero());
        box->SetCenter(Vector3::Zero());
        box->gameObject().SetActive(true);
    }
    // The robot is stopped and made kinematic, so physics does not push it around while the box
    // grows. StandAsRobot hands it back to physics.
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
        body->SetKinematic(true);
    }
    PlayTransformation();
    co_await engine::WaitForSeconds(timeToTransformation);

    StopTransformation();
    if (transformationCollider)
        transformationCollider->gameObject().SetActive(false);
    if (isPlayer)
        if (AnimationController* motor = mainController.Get())
            motor->ExitAnimEnd();
    TakeCar();
    if (DrivableVehicle* vehicle = car.Get()) {
        currentForm = TransformerForm::Car;
        // The hero is put into the car through the interactions manager, while an NPC only has its
        // brain switched off, since it now rides along as the car's child.
        if (isPlayer) {
            if (Character::PlayerInteractionsManager* interactions = Interactions())
                interactions->InstantEnterVehicle(*vehicle, true);
        } else {
            SetBrain(false);
        }
    }
    transformating = false;
}

// Takes the car at the robot's pose plus the offset and ties the two together. `car` stays as it
// was if there is no pool or the template gives no vehicle, so the caller tests it afterwards.
void Transformer::TakeCar()
{
    engine::GameObject* prefab = carPrefab.Get();
    if (!prefab || !GlobalComponent::PoolManager::InstanceExists())
        return;
    const engine::Transform& robot = transform();
    auto& pool = GlobalComponent::PoolManager::Instance();
    auto* vehicle = pool.GetFromPool<DrivableVehicle>(*prefab, robot.Position() + OffsetOf(robot), robot.Rotation());
    if (!vehicle)
        return;
    car = vehicle;
    if (VehicleStatus* status = vehicle->GetVehicleStatus(); status && owner)
        sharedHealth.Link(*owner, *status);
    vehicle->gameObject().SetActive(true);
    if (engine::Rigidbody* body = vehicle->MainRigidbody())
        body->SetVelocity(rb ? rb->Velocity() : Vector3::Zero());
    // Keeps the robot's world pose and lets it travel with the car. EnoughSpaceForRobot and DeInit
    // rely on this parent.
    transform().SetParent(&vehicle->transform(), true);
}

// Car to robot. The robot leaves the car at the start and not at the end, so the change plays
// where it will stand, and `car` is empty and the form is Robot throughout the wait. Only
// afterwards does it get back its model, its physics and its controls or brain.
engine::Routine Transformer::RobotTransformation(Character::HitEntity* target)
{
    // Held as a reference over the wait and read again at the end, as the target may be gone by
    // then.
    engine::Ref<Character::HitEntity> foe = target;
    transformating = true;
    if (engine::Rigidbody* body = rb.Get())
        body->SetKinematic(true);
    // The hero has to leave before StepOutOfCar, which returns the car to the pool.
    if (isPlayer)
        HeroExitsCar();
    else
        SetBrain(false);
    PlayTransformation();
    StepOutOfCar();
    Say("Начал проигрывать трансформацию");
    co_await engine::WaitForSeconds(timeToTransformation);

    Say("Закончил проигрывать трансформацию");
    StopTransformation();
    StandAsRobot();
    if (isPlayer) {
        if (AnimationController* motor = mainController.Get()) {
            motor->SetUseIKLook(true);
            motor->ExitAnimEnd();
        }
    } else {
        WakeBrain(foe.Get());
    }
    transformating = false;
}

// Starts the exit that RobotTransformation completes with ExitAnimEnd. The robot is taken off the
// car before the interactions manager ends the ride.
void Transformer::HeroExitsCar()
{
    if (AnimationController* motor = mainController.Get()) {
        motor->SetUseIKLook(false);
        motor->ExitAnimStart();
    }
    if (Character::DontGoThroughThings* guard = dontGoThroughThings.Get())
        guard->SetPrevPostion(transform().Position());
    transform().SetParent(nullptr, true);
    if (Character::PlayerInteractionsManager* interactions = Interactions())
        interactions->InstantExitVehicle(true);
}

// Used for both changes, each with the same animationDirection as playing speed. The robot's own
// model stays hidden until StandAsRobot.
void Transformer::PlayTransformation()
{
    if (robotModel)
        robotModel->SetActive(false);
    if (transformationModel)
        transformationModel->SetActive(true);
    if (engine::Animator* animator = transformAnimator.Get()) {
        animator->SetFloat(SpeedMultiplerHash, animationDirection);
        animator->SetBool(TransformatingHash, true);
    }
}

// Undoes what the changes switched off: the model hidden by PlayTransformation, the animator
// stopped and the body made kinematic on the way to the car.
void Transformer::StandAsRobot()
{
    if (robotModel)
        robotModel->SetActive(true);
    if (mainAnimator)
        mainAnimator->SetEnabled(true);
    if (engine::Rigidbody* body = rb.Get())
        body->SetKinematic(false);
}

void Transformer::StopTransformation()
{
    if (engine::Animator* animator = transformAnimator.Get())
        animator->SetBool(TransformatingHash, false);
    if (transformationModel)
        transformationModel->SetActive(false);
}

// The order is fixed: the place is worked out from the car, and ReleaseCar forgets it. Without a
// car the robot stays where it is and only the form changes.
void Transformer::StepOutOfCar()
{
    PlaceRobotAtCar();
    ReleaseCar();
    currentForm = TransformerForm::Robot;
}

void Transformer::PlaceRobotAtCar()
{
    const DrivableVehicle* vehicle = car.Get();
    if (transform().Parent())
        transform().SetParent(nullptr, true);
    if (!vehicle)
        return;
    const engine::Transform& frame = vehicle->transform();
    transform().SetPosition(frame.Position() - OffsetOf(frame));
    // The car's forward direction is flattened so the robot stands upright even if the car is
    // tilted. A car pointing almost straight up or down leaves a vector shorter than 0.001 with no
    // usable direction, so world forward is taken instead.
    Vector3 heading = Vector3::ProjectOnPlane(frame.Forward(), Vector3::Up());
    if (heading.SqrMagnitude() < 1e-6f)
        heading = Vector3::Forward();
    transform().SetRotation(engine::Quaternion::LookRotation(heading.Normalized()));
}

// Unlinks the health first, so the reset of the car's record below cannot reach the robot. `car`
// is cleared before the return, which makes a second call do nothing more. Without a pool the car
// is only let go.
void Transformer::ReleaseCar()
{
    sharedHealth.Unlink();
    DrivableVehicle* vehicle = car.Get();
    car = nullptr;
    if (!vehicle || !GlobalComponent::PoolManager::InstanceExists())
        return;
    auto& pool = GlobalComponent::PoolManager::Instance();
    if (VehicleStatus* status = vehicle->GetVehicleStatus()) {
        // A fresh record of its own: the car's next user starts with the template's health, not the robot's.
        const engine::GameObject* prefab = pool.PrefabOf(&vehicle->gameObject());
        const auto* fresh = prefab ? prefab->GetComponentInChildren<VehicleStatus>(true) : nullptr;
        // If the template or its status cannot be found, a default stat is used.
        status->Health = fresh ? fresh->Health : Character::CharacterStat{};
    }
    pool.ReturnToPool(&vehicle->gameObject());
}

// Puts the robot back on its feet at once, from the car form or from the middle of a change,
// without a wait or a check for room. The stopped routine never reaches its closing steps, so they
// are done here: the flag, the transformation model, the box, the car and the robot's body.
void Transformer::ResetToRobotForm()
{
    if (!inited || (currentForm == TransformerForm::Robot && !transformating))
        return;
    if (isPlayer) {
        if (AnimationController* motor = mainController.Get())
            motor->ExitAnimStart();
        if (Character::DontGoThroughThings* guard = dontGoThroughThings.Get())
            guard->SetPrevPostion(transform().Position());
        // The car is set only once TakeCar has run and until the robot steps out, so the hero is
        // not taken out of a vehicle in the other stages of a change.
        if (Character::PlayerInteractionsManager* interactions = Interactions(); interactions && car)
            interactions->InstantExitVehicle(true);
    }
    StopRoutine(routine);
    transformating = false;
    StopTransformation();
    if (transformationCollider)
        transformationCollider->gameObject().SetActive(false);
    StepOutOfCar();
    StandAsRobot();
    if (isPlayer) {
        if (AnimationController* motor = mainController.Get())
            motor->ExitAnimEnd();
    } else {
        SetBrain(true);
    }
}

// The NPC robot's brain.

void Transformer::SetBrain(bool on)
{
    if (BaseNPC* npc = baseNpc.Get())
        if (NPC::BaseControllerNPC* brain = npc->CurrentController())
            brain->SetEnabled(on);
}

// With a target the NPC is switched to its smart controller, which is handed that target; the cast
// guards against getting another kind back. Without one, a smart controller that is already in use
// returns to its dummy logic and other kinds are just switched on.
void Transformer::WakeBrain(Character::HitEntity* target)
{
    SetBrain(true);
    BaseNPC* npc = baseNpc.Get();
    if (!npc)
        return;
    if (target) {
        NPC::BaseControllerNPC* brain = nullptr;
        npc->ChangeController(BaseNPC::NPCControllerType::Smart, brain);
        if (auto* smart = dynamic_cast<NPC::SmartHumanoidController*>(brain))
            smart->AddTarget(target, false);
    } else if (auto* smart = dynamic_cast<NPC::SmartHumanoidController*>(npc->CurrentController())) {
        smart->InitBackToDummyLogic();
    }
}

// The robot's knocks.

void Transformer::OnCollisionEnter(const engine::Collision& collision)
{
    if (collision.contacts.empty())
        return;
    const int layer = collision.gameObject().Layer();
    static const int terrain = engine::Layers::NameToLayer("Terrain");
    static const int character = engine::Layers::NameToLayer("Character");
    static const int smallDynamic = engine::Layers::NameToLayer("SmallDynamic");
    if (layer == terrain)
        return;
    const engine::ContactPoint& contact = collision.contacts.front();
    // Only the part of the speed along the contact normal counts: scraping along a wall at 20
    // while pressing into it at 1 is a knock of 1.
    const float speed = std::abs(Vector3::Dot(collision.relativeVelocity, contact.normal));
    if (speed <= relativeSpeedForHitSmallDynamic)
        return;
    // Characters give one sound at any speed above the limit. Small objects are graded by
    // strength, and only while they have no rigidbody; knocks on other layers stay silent.
    if (layer == character)
        PlaySound(contact.point, Audio::TypeOfSound::CarHitHuman);
    else if (layer == smallDynamic && !collision.rigidbody)
        PlaySound(contact.point, speed < relativeSpeedForStrongHit ? Audio::TypeOfSound::CarHit : Audio::TypeOfSound::StrongCarHit);
}

// The declared currentForm is only a starting value, since Init overwrites it with the form it is
// given.
void Transformer::Declare(engine::Declaration<Transformer>& d)
{
    d.Field("DebugLog", &Transformer::DebugLog)
        .Field("currentForm", &Transformer::currentForm)
        .Field("robotModel", &Transformer::robotModel)
        .Field("transformationModel", &Transformer::transformationModel)
        .Field("timeToTPose", &Transformer::timeToTPose)
        .Field("timeToTransformation", &Transformer::timeToTransformation)
        .Field("carPrefab", &Transformer::carPrefab)
        .Field("carOffset", &Transformer::carOffset)
        .Field("transformationCollider", &Transformer::transformationCollider)
        .Field("isPlayer", &Transformer::isPlayer)
        .Field("animationDirection", &Transformer::animationDirection)
        .Field("SpaceCheckMask", &Transformer::SpaceCheckMask);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::Transformer);
