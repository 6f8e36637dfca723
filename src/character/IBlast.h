#pragma once

#include <span>

namespace engine {
class GameObject;
}

namespace Game::Character {

class HitEntity;

// A blast taken from the pool, set off by `initiator`: it hurts what stands round it, sparing `ignored`.
// Combat's explosion answers.
class IBlast {
public:
    virtual void SetOff(HitEntity* initiator, std::span<engine::GameObject* const> ignored) = 0;

protected:
    ~IBlast() = default;
};

} // namespace Game::Character
