#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace Game::NPC {

// Keeps a drowned ragdoll floating at the water surface by its hips; a corpse the hero can no longer see goes
// back to the pool.
class RagdollDrowning : public engine::Component {
public:
    static constexpr float FloatingForсe = 1100.0f;
    static constexpr float ClampVelocity = 0.5f;

    void Init(engine::Transform& hipsTransform, float hight);
    bool IsInit() const { return isInit; }

    void OnDisable() override { isInit = false; }
    void FixedUpdate() override;

    static void Declare(engine::Declaration<RagdollDrowning>&) {}

private:
    float waterHight = 0.0f;
    engine::Ref<engine::Rigidbody> hips;
    bool isInit = false;
};

} // namespace Game::NPC
