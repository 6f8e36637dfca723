#pragma once

#include "src/vehicles/MechInputs.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"

namespace Game::Mech {

class DrivableMech;

// On the walking machine's body: turns the driver's inputs into its animator's parameters and triggers, whose
// clips walk the machine by their root motion (taken into the body's velocity, so it still meets the world),
// stands it up when boarded and lays it down when left.
class MechAnimationController final : public engine::Component, public engine::AnimatorMoveReceiver {
public:
    // At or below this stick pull the bigfoot turns about.
    static constexpr float turnBackInputValue = -0.9f;
    // Seconds from "Down" until the animator stops, the machine lying.
    static constexpr float DownAnimationTime = 2.8f;
    // Stick deflections under which the machine counts as standing (and may shoot).
    static constexpr float StandingForward = 0.1f;
    static constexpr float StandingTurn = 0.1f;

    bool isSpider = false;
    int groundLayerMask = ~0;
    bool OnGround = true;
    float forwardValue = 0.5f;
    float turnLeftValue = -0.5f;
    float turnRightValue = 0.5f;

    void Move(const MechInputs& inputs);
    void StandUp();
    void Down();
    void ResetMechPosition();
    void DisableAnimator();

    engine::Animator* GetAnimator() const { return animator.Get(); }
    // The machine's animator: on the controller's object, else the first one below it.
    static engine::Animator* FindAnimator(const engine::GameObject& body);
    // The body's rotation stood upright, keeping its heading.
    static engine::Quaternion Upright(const engine::Transform& body);
    bool MakeShoot() const { return makeShoot; }
    bool ButtonsAvailableForUse() const { return buttonsAvailableForUse; }

    void Awake() override;
    void OnAnimatorMove() override;

    static void Declare(engine::Declaration<MechAnimationController>& d);

private:
    // One trigger per press or pull: the turn buttons and the pull back wait for their release.
    void TurnTriggers(const MechInputs& inputs);
    bool ShootingPermitted() const;
    engine::Routine DisableAfterDown();

    engine::Ref<engine::Animator> animator;
    engine::Ref<DrivableMech> drivableMech;
    engine::RoutineHandle disabling;
    int TurnHash = 0;
    int ForwardHash = 0;
    int UpHash = 0;
    int DownHash = 0;
    int Right90Hash = 0;
    int Left90Hash = 0;
    int Turn180Hash = 0;
    int makeShootHash = 0;
    bool makeShoot = false;
    bool buttonsAvailableForUse = true;
};

} // namespace Game::Mech
