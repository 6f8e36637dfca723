#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class Camera;
}

namespace Game::Character {

// Speed lines streaking past a dedicated effect camera while the current hero moves fast; the faster he goes,
// the nearer the lines come. The depth follows the squared speed, so the lines close in fastest at the low end.
class SpeedEffect : public engine::Component {
public:
    engine::Ref<engine::Camera> m_SpeedEffectCamera; // renders the lines; enabled only while they show
    engine::Ref<engine::GameObject> m_RootLines;
    std::vector<engine::Ref<engine::Transform>> lines;
    float minZPos = -8.0f; // the root's local depth at the lowest effective speed
    float maxZPos = -4.0f; // ... and at full effect
    float lineLocalZPos = 10.0f;
    float deltaZ = 0.5f; // random jitter of each line's depth
    float deltaRot = 0.5f; // random roll of the root, degrees
    float velocityForMaxEffect = 20.0f; // m/s
    float velocityForEnableEffect = 5.0f; // m/s; the lines show above it

    float CurrentPlayerVelSqr() const { return currentPlayerVelSqr; }

    void Start() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<SpeedEffect>& d);

private:
    // The current hero's squared speed; none without an active hero with a body.
    bool ReadHeroSpeed();
    void Show(bool shown);
    void Place();

    float velForMaxEffectSqr = 0.0f;
    float velForEnableEffectSqr = 0.0f;
    float currentPlayerVelSqr = 0.0f;
};

} // namespace Game::Character
