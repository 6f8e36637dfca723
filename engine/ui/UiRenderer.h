#pragma once

#include "engine/core/EngineSystem.h"

#include <memory>

namespace engine::ui {

// Draws the canvases over the frame, after the scene's renderer (it is added on the first enabled canvas,
// so a renderer added at start stays before it). Without a current GL context it draws nothing; layout,
// raycasts and events never need it. GL objects are made on the first frame with a context and freed with
// the system, so the window must outlive the runtime.
class UiRenderer final : public EngineSystem {
public:
    UiRenderer();
    ~UiRenderer() override;

    // Adds one to the current runtime unless it has one.
    static void Ensure();

    void RunPhase(FramePhase phase) override;

private:
    struct Gpu;
    std::unique_ptr<Gpu> gpu;
    bool gpuFailed = false;
};

} // namespace engine::ui
