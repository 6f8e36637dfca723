/*
 * Couples a gun's hand point to a character's hand handler. Enabling finds the handler, raises its
 * flag and borrows its two transforms; Update moves those, and the handler reads them in its IK
 * pass.
 */
#include "src/character/ik/HandTargetPoint.h"

namespace Game::Character::IK {

void HandTargetPoint::OnEnable()
{
    IKHandler = FindHandler();
    LeftHandIKHandler* handler = IKHandler.Get();
    if (!handler)
        return;
    handler->DoIKAnimation = true;
    LeftHandTargetOnPlayer = handler->leftIKHandTarget;
    LeftHandHintOnPlayer = handler->leftIKHandHint;
}

void HandTargetPoint::OnDisable()
{
    if (LeftHandIKHandler* handler = IKHandler.Get())
        handler->DoIKAnimation = false;
}

void HandTargetPoint::Update()
{
    // Just the position is copied; the rotation the handler applies stays the hand target's own.
    if (engine::Transform* hand = LeftHandTargetOnPlayer.Get())
        hand->SetPosition(transform().Position());
    engine::Transform* hint = LeftHandHintOnPlayer.Get();
    const engine::Transform* weaponHint = LeftHandHintOnWeapon.Get();
    if (hint && weaponHint)
        hint->SetPosition(weaponHint->Position());
}

void HandTargetPoint::Declare(engine::Declaration<HandTargetPoint>& d)
{
    d.Field("LeftHandHintOnWeapon", &HandTargetPoint::LeftHandHintOnWeapon);
}

} // namespace Game::Character::IK
