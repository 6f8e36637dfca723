#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace engine {

// Keeps the sky's sphere centred on the main camera, so the horizon stays at eye level and the sky stays
// inside the far clip wherever the camera goes.
class SkyDome : public Component {
public:
    void LateUpdate() override;

    static void Declare(Declaration<SkyDome>&) {}
};

} // namespace engine
