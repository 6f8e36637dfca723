#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::Tools {

// Keeps the sky's sphere centred on the main camera, so the horizon stays at eye level and the sky stays
// inside the far clip wherever the camera goes.
class SkyDome : public engine::Component {
public:
    void LateUpdate() override;

    static void Declare(engine::Declaration<SkyDome>&) {}
};

} // namespace Game::Tools
