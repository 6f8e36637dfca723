#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::IK {

// Puts the left hand on a held gun in its animator's IK pass: the hand on `leftIKHandTarget`, the elbow
// bent towards `leftIKHandHint`, while the subclass says the hand belongs on the gun. The animator keeps
// goals between passes, so a pass that does not place the hand lets it go (weights 0).
class LeftHandIKHandler : public engine::Component, public engine::AnimatorIKReceiver {
public:
    engine::Ref<engine::Animator> anim;
    float ikWeightHand = 1.0f;
    float ikWeightElbow = 1.0f;
    // A gun point has taken the hand.
    bool DoIKAnimation = false;
    engine::Ref<engine::Transform> leftIKHandTarget;
    engine::Ref<engine::Transform> leftIKHandHint;

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

    static void Declare(engine::Declaration<LeftHandIKHandler>& d);

protected:
    // The hand goes to the gun in this pass.
    virtual bool Placing() const { return DoIKAnimation; }
};

} // namespace Game::Character::IK
