#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/character/AttackState.h"

#include <span>

namespace engine {
class Animator;
}

namespace Game::Character {
class HitEntity;
}

namespace Game::NPC {

class BaseNPC;

// The body the combat brain drives: each frame it moves the NPC over the ground by the wanted move and turns
// it to the look point; the ground smash it sets off.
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
    // The pooled blast of the smash.
    engine::Ref<engine::GameObject> SmashPrefab;

    // Takes the NPC's animator and body (its root object, moved by its transform: the body is kinematic).
    void Init(BaseNPC& npc);
    void DeInit();
    // One frame of the brain's wishes: a step along the move at the forward speed, the feet kept on the ground,
    // a turn towards the look point.
    void Move(const Input& input);
    // The NPC is being pulled out of or forced into a vehicle (the animator's "ForceGet").
    bool CantMove() const;

    // Sets the blast off a metre in front of the NPC, caused by `owner`, sparing `ignored`; nothing without one.
    void Smash(Character::HitEntity* owner, std::span<engine::GameObject* const> ignored);

    static void Declare(engine::Declaration<SmartHumanoidAnimationController>& d);

private:
    // The height of the ground under `position`, or its own height over nothing.
    float GroundHeight(const engine::Vector3& position) const;

    engine::Ref<engine::Animator> controlledAnimator;
    engine::Ref<engine::GameObject> rootObject;
};

} // namespace Game::NPC
