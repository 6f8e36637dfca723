/*
 * Fades a screen overlay by counting timeout down each frame and turning the share left into the
 * image's alpha.
 */
#include "src/combat/BloodScreenSplash.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Game::Combat {

void BloodScreenSplash::Awake()
{
    instance = this;
    bloodTexture = gameObject().GetComponent<engine::ui::Image>();
}

void BloodScreenSplash::Update()
{
    if (engine::ui::Image* overlay = bloodTexture.Get()) {
        // The zero check avoids a division by zero, and the clamp holds alpha at 0 once timeout
        // runs negative. With 0.25 s left of 1 s and MaxAlpha 0.5, alpha is 0.125.
        const float strength = FadeoutTimer > 0.0f ? std::clamp(timeout / FadeoutTimer, 0.0f, 1.0f) : 0.0f;
        overlay->SetColor(overlay->GetColor().WithAlpha(strength * MaxAlpha));
    }
    timeout -= engine::Time::DeltaTime();
}

void BloodScreenSplash::Declare(engine::Declaration<BloodScreenSplash>& d)
{
    d.Field("FadeoutTimer", &BloodScreenSplash::FadeoutTimer).Field("MaxAlpha", &BloodScreenSplash::MaxAlpha);
}

ENGINE_REGISTER_TYPE(Game::Combat::BloodScreenSplash);

} // namespace Game::Combat
