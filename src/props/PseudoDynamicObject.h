#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "src/character/abilities/IDraggable.h"
#include "src/character/abilities/IKnockable.h"

#include <vector>

namespace engine {
class Animator;
class Rigidbody;
struct Collision;
} // namespace engine

namespace Game::GlobalComponent {

class PdoConfiguration;

// A street prop that stands still without a body until something hits it hard enough (an impact, an
// explosion, a kick); it then becomes a physics body, and goes back to its place when it is switched off with
// its sector.
class PseudoDynamicObject : public engine::Component,
                            public Character::Abilities::IDraggable,
                            public Character::Abilities::IKnockable {
public:
    engine::Ref<PdoConfiguration> m_Config;
    std::vector<engine::Ref<engine::GameObject>> _turnOnObjects;  // off whenever the prop is enabled
    std::vector<engine::Ref<engine::GameObject>> _turnOffObjects; // on whenever the prop is enabled
    engine::Ref<engine::Animator> m_Animation;                    // the idle animation, when there is one

    // Makes the prop a physics body (once) and pushes it: `force` as an impulse, `direction` as an impulse torque.
    void ReplaceOnDynamic(const engine::Vector3& force, const engine::Vector3& direction);
    virtual bool IsDead() const { return false; }
    // Caught by the hero's rope: made dynamic and flung toward him and up.
    void Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source) override;
    // Kicked or blasted: made dynamic and pushed.
    void KnockLoose(const engine::Vector3& force, const engine::Vector3& torque) override
    {
        ReplaceOnDynamic(force, torque);
    }
    engine::Rigidbody* LooseBody() const override { return OwnRigidbody(); }

    bool AlreadyDynamic() const { return alreadyDynamic; }
    engine::Rigidbody* OwnRigidbody() const;
    const engine::Vector3& InitialPosition() const { return initialPosition; }
    const engine::Quaternion& InitialRotation() const { return initialRotation; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A hard enough impact of a body makes the prop dynamic and gives the body back its speed.
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<PseudoDynamicObject>& d);

private:
    friend class PdoConfiguration;

    engine::Ref<engine::Rigidbody> ownRigidbody;
    bool alreadyDynamic = false;
    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation;
    engine::Ref<PdoConfiguration> joinedConfig; // the configuration whose list holds the prop
    int updateIndex = -1;                       // place in its configuration's lists, -1 when not listed
    int dynamicIndex = -1;
};

// An extra collider of a prop: its collisions count as the main prop's while that has no body yet.
class PseudoDynamicObjectSupport : public engine::Component {
public:
    engine::Ref<PseudoDynamicObject> _mainPDO;

    PseudoDynamicObject* MainPDO() const { return _mainPDO.Get(); }
    // Throws the missing-reference error when the support has no main prop.
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<PseudoDynamicObjectSupport>& d);
};

// Marks a static city prop that the stash shows and hides with its sector.
class CityObject : public engine::Component {
public:
    static void Declare(engine::Declaration<CityObject>&) {}
};

} // namespace Game::GlobalComponent
