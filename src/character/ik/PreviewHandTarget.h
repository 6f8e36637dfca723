#pragma once

#include "src/character/ik/HandTargetPoint.h"

namespace Game::Character::IK {

// The left-hand point of a gun shown in the shop's preview.
class PreviewHandTarget final : public HandTargetPoint {
public:
    static void Declare(engine::Declaration<PreviewHandTarget>& d) { d.Inherit<HandTargetPoint>(); }

protected:
    LeftHandIKHandler* FindHandler() const override;
};

} // namespace Game::Character::IK
