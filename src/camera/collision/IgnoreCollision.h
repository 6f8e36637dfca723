#pragma once

#include "src/camera/modes/Type.h"

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Game::Character::Collision {

// Marks an object the camera passes through, for the listed camera modes only or, with none listed, for all.
class IgnoreCollision : public engine::Component {
public:
    std::vector<Modes::Type> NeededCameraMods;

    bool IsWorkingForCurrentCamera(std::optional<std::int32_t> currentModeType) const;

    static void Declare(engine::Declaration<IgnoreCollision>& d);
};

} // namespace Game::Character::Collision
