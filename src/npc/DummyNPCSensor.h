#pragma once

#include "engine/core/GameObject.h"

namespace Game::NPC {

// The trigger in front of a walker: while something solid stands in it, and for a second after, the walker
// may not move. Other triggers (sensors, sights, the traffic lights' boxes) and the walker's own body do not
// count, or two walkers' sensors would hold each other up.
class DummyNPCSensor : public engine::Component {
public:
    static constexpr float BlockedTime = 1.0f;

    bool CanMove() const { return counter <= 0.0f; }
    float Counter() const { return counter; }
    // The body whose own colliders the sensor leaves out; none for a sensor of its own.
    void IgnoreBody(const engine::Transform* body) { ignored = body; }

    void OnTriggerStay(engine::Collider& other) override;
    void Update() override;
    // A pooled brain comes back with a free way.
    void OnDisable() override { counter = 0.0f; }

    static void Declare(engine::Declaration<DummyNPCSensor>&) {}

private:
    float counter = 0.0f;
    engine::Ref<const engine::Transform> ignored;
};

} // namespace Game::NPC
