#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/Image.h"

namespace Game::Combat {

// A vertical health gauge at a fixed place on the screen: the empty picture, and over it the full one cut to
// the health left. The two pictures are interface images laid out in screen pixels every frame.
class HealthBar final : public engine::Component {
public:
    // Screen rectangles, from the top-left corner, y down.
    struct Gauge {
        engine::Rect empty;
        engine::Rect full;
    };

    float PosX = 0.0f; // fractions of the screen
    float PosY = 0.0f;
    engine::Ref<engine::ui::Image> HealthBarFull;
    engine::Ref<engine::ui::Image> HealthBarEmpty;

    static HealthBar* Instance() { return instance.Get(); }

    void Awake() override { instance = this; }
    void LateUpdate() override;

    // A negative health shows as 0.1.
    void SetHealth(float h) { health = h < 0.0f ? 0.1f : h; }
    float Health() const { return health; }
    Gauge Layout(float screenWidth, float screenHeight) const;

    static void Declare(engine::Declaration<HealthBar>& d);

private:
    static inline engine::Ref<HealthBar> instance;
    float health = 0.0f;
};

} // namespace Game::Combat
