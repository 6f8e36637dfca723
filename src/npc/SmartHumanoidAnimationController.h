#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/character/AttackState.h"
#include "src/core/VehicleType.h"

#include <span>

namespace engine {
class Animator;
}

namespace Game::Character {
class HitEntity;
}

namespace Game::NPC {

class BaseNPC;
class BaseStatusNPC;

// The body the combat brain drives: each frame it moves the NPC over the ground by the wanted move, turns it
// to the look point and tells the NPC's animator how it moves and what its weapon does, whose shooting and blow
// states fire the weapons; the ground smash it sets off.
class SmartHumanoidAnimationController : public engine::Component {
public:
    // The brain's wishes of one frame.
    struct Input {
        // The wanted move in world space, scaled by the speed factor.
        engine::Vector3 CamMove;
        // x sideways, y forward speed factor.
        engine::Vector3 InputMove;
        engine::Vector3 LookPos;
        bool SmoothAimRotation = false;
        bool AimTurn = false;
        Character::AttackState AttackState;
    };

    // Degrees a second, standing and moving.
    float StationaryTurnSpeed = 180.0f;
    float MovingTurnSpeed = 360.0f;
    // Metres a second at a speed factor of 1.
    float MoveSpeedMultiplier = 4.0f;
    int GroundLayerMask = ~0;
    // The pooled blast of the smash; a robot with one smashes instead of striking.
    engine::Ref<engine::GameObject> SmashPrefab;

    // Takes the NPC's animator and body (its root object, moved by its transform: the body is kinematic), and
    // the animator's root motion while it drives them.
    void Init(BaseNPC& npc);
    // Gives the root motion back to the animator.
    void DeInit();
    // One frame of the brain's wishes: a step along the move at the forward speed, the feet kept on the ground,
    // a turn towards the look point, and the animator's move and attack parameters.
    void Move(const Input& input);
    // The NPC is being pulled out of or forced into a vehicle (the animator's "ForceGet").
    bool CantMove() const;
    // The seated driver's way out of a vehicle of `vehicleType`: forced out, or dead at the wheel.
    void StartInCar(Vehicle::VehicleType vehicleType, bool force, bool driverDead);

    // Sets the blast off a metre in front of the NPC, caused by `owner`, sparing `ignored`; nothing without one.
    void Smash(Character::HitEntity* owner, std::span<engine::GameObject* const> ignored);
    // The hero or a robot stands within 5 m ahead, seen from 3 m up.
    bool HasRobotInFront() const;

    float TurnAmount() const { return turnAmount; }
    float ForwardAmount() const { return forwardAmount; }
    float StrafeAmount() const { return strafeAmount; }

    static void Declare(engine::Declaration<SmartHumanoidAnimationController>& d);

private:
    // The height of the ground under `position`, or its own height over nothing. A body standing on still
    // ground in the place this controller put it keeps the height it found until it has stepped a little way
    // from where it looked: a fighter aiming or swinging barely moves, and the ray down through the crowd's
    // sight spheres costs more than the rest of its frame.
    float GroundHeight(const engine::Vector3& position, bool ownPlace);
    void UpdateAnimator(const Input& input, float delta);

    engine::Ref<engine::Animator> controlledAnimator;
    engine::Ref<engine::GameObject> rootObject;
    // Told of each step, so that a sprint is not taken for a throw.
    engine::Ref<BaseStatusNPC> status;
    float turnAmount = 0.0f;
    float forwardAmount = 0.0f;
    float strafeAmount = 0.0f;
    bool robot = false;
    // Where the steps have brought the body, and where the body stood after the last frame: a step too small
    // to be seen is carried until the steps add up to one, so a fighter standing to aim does not move its body,
    // and with it every sensor it carries, each frame.
    engine::Vector3 stepped;
    engine::Vector3 placed;
    bool placeKnown = false;
    // The last look for the ground: where, the height found, and whether it may be kept (still ground).
    engine::Vector3 groundLookedAt;
    float groundHeight = 0.0f;
    bool groundKept = false;
};

} // namespace Game::NPC
