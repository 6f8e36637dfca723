#pragma once

namespace engine {
struct RaycastHit;
class Rigidbody;
} // namespace engine

namespace Game::Character::Abilities {

// Something the hero's rope can pull: `hit` is where the rope caught it, `source` the hero's body.
class IDraggable {
public:
    virtual ~IDraggable() = default;
    virtual void Drag(const engine::RaycastHit& hit, engine::Rigidbody* source) = 0;
};

} // namespace Game::Character::Abilities
