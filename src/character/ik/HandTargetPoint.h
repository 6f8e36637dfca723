#pragma once

#include "src/character/ik/LeftHandIKHandler.h"

namespace Game::Character::IK {

// A point on a gun model where the left hand holds it. While enabled it owns the scene's hand handler of its
// kind (a second point enabled later takes the handler over; disabling any switches the hand off) and each
// frame moves the character's hand target onto itself and the character's elbow hint onto the weapon's.
class HandTargetPoint : public engine::Component {
public:
    engine::Ref<LeftHandIKHandler> IKHandler;
    engine::Ref<engine::Transform> LeftHandTargetOnPlayer;
    engine::Ref<engine::Transform> LeftHandHintOnWeapon;
    engine::Ref<engine::Transform> LeftHandHintOnPlayer;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Declare(engine::Declaration<HandTargetPoint>& d);

protected:
    // The handler this kind of point drives, found in the scene.
    virtual LeftHandIKHandler* FindHandler() const = 0;
};

} // namespace Game::Character::IK
