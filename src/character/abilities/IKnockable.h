#pragma once

namespace engine {
class Rigidbody;
struct Vector3;
} // namespace engine

namespace Game::Character::Abilities {

// Something held in place until a blow or a blast knocks it loose: it becomes a physics body (once) and takes
// the push. The super kick and explosions knock the city's pseudo-dynamic props this way.
class IKnockable {
public:
    virtual ~IKnockable() = default;
    // `force` as an impulse, `torque` as an impulse torque.
    virtual void KnockLoose(const engine::Vector3& force, const engine::Vector3& torque) = 0;
    // Its own body once loose, if it has one.
    virtual engine::Rigidbody* LooseBody() const = 0;
};

} // namespace Game::Character::Abilities
