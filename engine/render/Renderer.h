#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

#include <memory>

namespace engine {

class Camera;

// Draws the frame after LateUpdate: every enabled camera in order of depth, each clearing as its flags say
// and drawing the enabled MeshRenderers on the layers it culls in, opaque ones first, then the transparent
// ones farthest first, leaving out those whose bounds lie outside its view, and then the effect renderers
// (particles, lines, trails, sprites, world text) it sees. One fixed directional light and an
// ambient term light the scene, and RenderSettings' fog covers it with distance. Cameras with a render texture
// draw into it before the others draw onto the screen.
//
// The frame is drawn into an offscreen buffer and copied to the window, so it can be read back until the
// next frame. GL objects are made on the first frame that finds a current GL context (the Window's) and are
// freed with the renderer, so the window must outlive it; without a context nothing is drawn.
class Renderer final : public EngineSystem {
public:
    // The sky colour that cameras clearing to the skybox fill with.
    static constexpr Color SkyColor{0.53f, 0.71f, 0.91f, 1.0f};
    // Direction the light travels in, its colour, and the ambient light.
    static Vector3 LightDirection();
    static constexpr Color LightColor{0.80f, 0.80f, 0.76f, 1.0f};
    static constexpr Color AmbientColor{0.40f, 0.42f, 0.47f, 1.0f};

    // The phases it joins when added: runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases).
    static constexpr std::initializer_list<FramePhase> Phases = {FramePhase::Render, FramePhase::EndOfFrame};

    Renderer();
    ~Renderer() override;

    // Render draws the cameras into the frame; overlays (the UI) draw into it after, and the frame reaches
    // the window at EndOfFrame, so a capture shows the whole picture.
    void RunPhase(FramePhase phase) override;

    // Makes the frame being drawn the target of further drawing; false when there is no frame this time.
    bool BindFrame() const;
    // The last frame drawn, overlays included, bottom row first; empty before the first frame.
    Image LastFrame() const;
    // Draws every camera now, into an offscreen image of that size; empty when it cannot.
    Image RenderImage(int width, int height);
    // The GL name of a texture's GPU copy, for the interface drawn over the frame (a raw image showing a
    // camera's render texture); 0 without a GL context.
    unsigned TextureHandle(const std::shared_ptr<Texture>& texture);
    // What a camera last drew into the render texture, bottom row first; empty without a GL context.
    Image ReadTexture(const std::shared_ptr<RenderTexture>& texture);
    // The draw calls the scene's meshes took in the last frame or image drawn (many copies of one mesh and
    // material, and the static geometry of a city block, share one).
    int DrawCalls() const { return drawCalls; }

private:
    struct Gpu;
    void Render();
    void EndOfFrame();
    bool EnsureGpu();
    void DrawCameras(int width, int height);
    void DrawCamera(const Camera& camera, int width, int height);

    std::unique_ptr<Gpu> gpu;
    bool gpuFailed = false;
    bool frameDrawn = false; // this frame's picture waits in the frame target for the window
    bool reportedNoContext = false;
    int settingsScene = -1; // the scene whose render settings are in force
    int drawCalls = 0;
};

} // namespace engine
