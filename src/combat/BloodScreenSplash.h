#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Game::Combat {

// A red overlay over the view that flashes when the hero is hurt and fades out.
class BloodScreenSplash final : public engine::Component {
public:
    float FadeoutTimer = 1.0f;
    float MaxAlpha = 0.5f;

    static BloodScreenSplash* Instance() { return instance.Get(); }

    void Awake() override;
    void Update() override;
    // Flashes the overlay at full strength.
    void Hit() { timeout = FadeoutTimer; }

    static void Declare(engine::Declaration<BloodScreenSplash>& d);

private:
    static inline engine::Ref<BloodScreenSplash> instance;
    engine::Ref<engine::ui::Image> bloodTexture;
    float timeout = 0.0f;
};

} // namespace Game::Combat
