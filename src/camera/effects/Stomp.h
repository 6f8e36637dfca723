#pragma once

#include "src/camera/effects/Spring.h"
#include "src/camera/effects/SpringEffect.h"

namespace Game::Character::CameraEffects {

// A heavy footfall: the camera bobs up and down on a spring.
class Stomp final : public SpringEffect {
public:
    void Init() override;

    static void Declare(engine::Declaration<Stomp>& d) { d.Inherit<SpringEffect>(); }

protected:
    void OnPlay() override;
    void OnUpdate() override;

private:
    Spring spring;
};

} // namespace Game::Character::CameraEffects
