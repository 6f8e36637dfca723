/*
 * Steers the animator's left arm in the IK pass. Start caches the animator on the same object;
 * each pass then asks the virtual Placing whether the hand belongs on the gun, and sets weights
 * before goals. The two transforms are only read here; HandTargetPoint moves them.
 */
#include "src/character/ik/LeftHandIKHandler.h"

#include "engine/core/GameObject.h"

namespace Game::Character::IK {

using engine::AvatarIKGoal;
using engine::AvatarIKHint;

void LeftHandIKHandler::Start() { anim = GetComponent<engine::Animator>(); }

void LeftHandIKHandler::OnAnimatorIK(int)
{
    engine::Animator* animator = anim.Get();
    if (!animator)
        return;
    const engine::Transform* target = leftIKHandTarget.Get();
    const engine::Transform* hint = leftIKHandHint.Get();
    // Both transforms are required: with a hand target but no hint, weights of 1 and 1 go out as 0
    // and 0, and the arm follows its animation.
    const bool placing = Placing() && target && hint;
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, placing ? ikWeightHand : 0.0f);
    animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, placing ? ikWeightElbow : 0.0f);
    if (!placing)
        return;
    animator->SetIKPosition(AvatarIKGoal::LeftHand, target->Position());
    animator->SetIKRotation(AvatarIKGoal::LeftHand, target->Rotation());
    animator->SetIKHintPosition(AvatarIKHint::LeftElbow, hint->Position());
}

void LeftHandIKHandler::Declare(engine::Declaration<LeftHandIKHandler>& d)
{
    d.Field("ikWeightHand", &LeftHandIKHandler::ikWeightHand)
        .Field("ikWeightElbow", &LeftHandIKHandler::ikWeightElbow)
        .Field("DoIKAnimation", &LeftHandIKHandler::DoIKAnimation)
        .Field("leftIKHandTarget", &LeftHandIKHandler::leftIKHandTarget)
        .Field("leftIKHandHint", &LeftHandIKHandler::leftIKHandHint);
}

} // namespace Game::Character::IK
