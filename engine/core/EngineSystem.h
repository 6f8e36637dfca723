#pragma once

namespace engine {

class Scene;

// A module of the engine stepped by the frame loop (physics, audio, rendering). Owned by the runtime.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After the FixedUpdate of every physics step: simulate and deliver contact callbacks.
    virtual void FixedStep(float) {}
    // After LateUpdate: draw the frame.
    virtual void Render() {}
    // At the very end of the frame, after deferred destruction.
    virtual void EndOfFrame() {}
};

} // namespace engine
