#pragma once

#include "src/vehicles/TransformerSharedHealth.h"

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Animator;
class BoxCollider;
class Rigidbody;
struct Collision;
} // namespace engine

namespace Game::Character {
class HitEntity;
class DontGoThroughThings;
namespace CharacterController {
class AnimationController;
}
} // namespace Game::Character

namespace Game::NPC {
class BaseNPC;
}

namespace Game::Vehicle {

class DrivableVehicle;
class VehicleStatus;

ENGINE_ENUM(TransformerForm, Robot = 0, Car = 1);

// A robot that turns into a drivable car and back: the hero in his transformer form, or an NPC robot a
// transformer car let out. Each change plays the transformation model's animation while a box collider grows
// to the car's size, and only starts where there is room for the new form; the car form's health is the
// robot's own, so a hit on either is a hit on both.
class Transformer : public engine::Component {
public:
    static constexpr float relativeSpeedForHitSmallDynamic = 7.0f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    static constexpr float relativeSpeedForHitBigDynamic = 2.0f;
    // How far above the car's floor the room check for the robot starts, and how tall a room it needs.
    static constexpr float RobotRoomLift = 0.2f;
    static constexpr float RobotRoomHeight = 4.0f;

    bool DebugLog = false;
    TransformerForm currentForm = TransformerForm::Robot;
    engine::Ref<engine::GameObject> robotModel;
    // The model that plays the change; its animator has "SpeedMultipler" and "Transformating".
    engine::Ref<engine::GameObject> transformationModel;
    float timeToTPose = 0.3f;
    float timeToTransformation = 3.54f;
    engine::Ref<engine::GameObject> carPrefab;
    // Where the car stands from the robot, along the robot's right, up and forward axes.
    engine::Vector3 carOffset;
    engine::Ref<engine::BoxCollider> transformationCollider;
    bool isPlayer = false;
    float animationDirection = 1.0f;
    int SpaceCheckMask = ~0;

    // What is missing for the robot to change at all: no transformation model, or no car template; empty when
    // it can. Checked on templates when they load and on the robot when it starts.
    static std::string MissingParts(const engine::GameObject& robot);

    void Init(TransformerForm form);
    void DeInit();
    // One try to change form; ignored while changing and within a second of the last try.
    void Transform();
    // The robot form out of `existingCar` (a car the robot arrives in) and, for an NPC, `target` to fight.
    void Transform(DrivableVehicle* existingCar, Character::HitEntity* target);
    // Back to the robot at once, without the animation (the hero is reset or switched).
    void ResetToRobotForm();
    bool EnoughSpaceForCar() const;
    bool EnoughSpaceForRobot() const;

    bool Transformating() const { return transformating; }
    bool Inited() const { return inited; }
    DrivableVehicle* Car() const { return car.Get(); }
    Character::HitEntity* Owner() const { return owner.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<Transformer>& d);

private:
    engine::Routine CarTransformation();
    engine::Routine RobotTransformation(Character::HitEntity* target);
    void Say(const char* message) const;
    // The transformation model shown and playing, the robot's own model hidden.
    void PlayTransformation();
    void StopTransformation();
    // The robot's own model shown and animated, its body free again.
    void StandAsRobot();
    void TakeCar();
    // The robot where the car stands, upright and facing its way; the car goes back to the pool.
    void StepOutOfCar();
    void PlaceRobotAtCar();
    void ReleaseCar();
    void SetBrain(bool on);
    void WakeBrain(Character::HitEntity* target);
    void HeroExitsCar();
    engine::Vector3 OffsetOf(const engine::Transform& frame) const;
    VehicleStatus* CarStatus() const;
    bool CanTransform() const;
    void ReportMissingParts() const;

    engine::Ref<engine::Animator> mainAnimator;
    engine::Ref<engine::Animator> transformAnimator;
    engine::Ref<Character::CharacterController::AnimationController> mainController;
    engine::Ref<NPC::BaseNPC> baseNpc;
    engine::Ref<Character::HitEntity> owner;
    engine::Ref<Character::DontGoThroughThings> dontGoThroughThings;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<DrivableVehicle> car;
    TransformerSharedHealth sharedHealth;
    engine::RoutineHandle routine;
    engine::Vector3 trColSize;
    engine::Vector3 trColCenter;
    bool transformating = false;
    bool inited = false;
    bool colliderMeasured = false;
    bool actionHeld = false;
    float transformationStartTime = 0.0f;
    float transformationTryTime = -1000.0f;
    float transformationTryCD = 1.0f;
    int bigDynamicLayer = 0;
};

} // namespace Game::Vehicle
