#pragma once

#include "src/character/ik/HandTargetPoint.h"

namespace Game::Character::IK {

// The left-hand point of a gun the hero holds in play.
class IKPointOnGun final : public HandTargetPoint {
public:
    static void Declare(engine::Declaration<IKPointOnGun>& d) { d.Inherit<HandTargetPoint>(); }

protected:
    LeftHandIKHandler* FindHandler() const override;
};

} // namespace Game::Character::IK
