#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Game::Character::CameraEffects {

// Bookkeeping of a rotation effect's offset, in Euler degrees, on top of where the camera mode put the camera:
// each frame the previous offset comes off before the new one goes on, and Remove takes the last one back.
class RotationOffset {
public:
    enum class Space { World, Local };

    explicit RotationOffset(Space space = Space::World) : space(space) {}

    void Apply(engine::Transform& camera, const engine::Vector3& offset);
    void Remove(engine::Transform& camera);
    void Forget() { applied = engine::Vector3::Zero(); }
    const engine::Vector3& Applied() const { return applied; }

private:
    Space space;
    engine::Vector3 applied;
};

} // namespace Game::Character::CameraEffects
