#include "engine/render/Renderer.h"

#include "engine/core/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/GpuResources.h"
#include "engine/render/LitShader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/internal/DrawQueue.h"
#include "engine/render/internal/EffectPass.h"
#include "engine/render/internal/OcclusionBuffer.h"
#include "engine/render/internal/RendererRegistry.h"
#include "engine/render/internal/StaticBatches.h"
#include "engine/render/Shader.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// How far from a camera its occluders are gathered: the buildings that hide most of a street view.
constexpr float OccluderRange = 200.0f;

// The world box around a view volume: its eight corners carried back out of clip space.
Bounds ViewBox(const Matrix4x4& viewProjection)
{
    const Matrix4x4 clipToWorld = viewProjection.Inverse();
    Bounds box(clipToWorld.MultiplyPoint({-1, -1, -1}), Vector3::Zero());
    for (int corner = 1; corner < 8; ++corner)
        box.Encapsulate(clipToWorld.MultiplyPoint(
            {(corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f}));
    return box;
}

// Pixels covered by one unit of size: at depth 1 for a perspective view, anywhere for an orthographic one.
float PixelsPerUnit(const Camera& camera, int viewHeight)
{
    const float height = static_cast<float>(viewHeight);
    if (camera.Orthographic())
        return height / (2.0f * camera.OrthographicSize());
    return height / (2.0f * std::tan(camera.FieldOfView() * Mathf::Deg2Rad * 0.5f));
}

// The whole box would cover less than a pixel: nothing of it could show.
bool BelowAPixel(const Bounds& bounds, const Camera& camera, const Matrix4x4& worldToCamera, float pixelsPerUnit)
{
    const float pixels = 2.0f * bounds.extents.Magnitude() * pixelsPerUnit;
    if (camera.Orthographic())
        return pixels < 1.0f;
    return pixels < worldToCamera.MultiplyPoint3x4(bounds.center).z;
}

// How far the camera sees: its far plane, or where the fog hides everything when that is nearer (only unlit
// things, the sky dome around the camera, show through the fog, and it is always within reach).
float Reach(const Camera& camera)
{
    const float far = camera.FarClipPlane();
    if (!RenderSettings::Fog() || RenderSettings::FogEndDistance() <= camera.NearClipPlane())
        return far;
    return std::min(far, RenderSettings::FogEndDistance());
}

// Small things are drawn only near a perspective camera: the farther an object is drawn the larger it is.
ViewReach ReachOf(const Camera& camera)
{
    return {camera.transform().Position(), Reach(camera), camera.Orthographic() ? 0.0f : camera.DrawDistancePerMetre()};
}

// A scene's file sets its render settings when it becomes the active scene.
void ApplySettingsOf(const Scene& scene)
{
    if (!scene.IsValid() || !SceneManager::SceneExists(scene.Name()))
        return;
    std::string error;
    const auto document = DataDocument::Load(Resources::FullPath("scenes/" + scene.Name() + ".json"), &error);
    if (!document) {
        Log::Error("render settings of scene \"{}\": {}", scene.Name(), error);
        return;
    }
    RenderSettings::ApplySceneSettings(document->Root().Get("settings"));
}

// The first camera drawn to the screen clears all of it itself: the frame needs no clear of its own.
bool ClearsTheWholeFrame(const Camera& camera, int width, int height)
{
    const CameraClearFlags flags = camera.ClearFlags();
    if (camera.TargetTexture() || (flags != CameraClearFlags::Skybox && flags != CameraClearFlags::SolidColor))
        return false;
    const Rect rect = camera.PixelRect(width, height);
    return Mathf::RoundToInt(rect.x) <= 0 && Mathf::RoundToInt(rect.y) <= 0 && Mathf::RoundToInt(rect.XMax()) >= width &&
           Mathf::RoundToInt(rect.YMax()) >= height;
}

void Clear(const Camera& camera)
{
    const CameraClearFlags flags = camera.ClearFlags();
    if (flags == CameraClearFlags::Nothing)
        return;
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor) {
        const Color c = flags == CameraClearFlags::Skybox ? Renderer::SkyColor : camera.BackgroundColor();
        // Frames are opaque whatever the background's alpha.
        glClearColor(c.r, c.g, c.b, 1.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClear(mask);
}

} // namespace

struct Renderer::Gpu {
    LitShader shader;
    GpuResources resources;
    EffectPass effects;
    RenderTarget frame;
    // Kept between frames, so a frame allocates nothing once they are large enough.
    DrawQueue queue;
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> visible;
    std::vector<const StaticBatch*> visibleBatches;
    std::vector<MeshRenderer*> occluders;
    OcclusionBuffer occlusion;
};

Vector3 Renderer::LightDirection() { return Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::Forward(); }

Renderer::Renderer() { RenderSettings::Reset(); }

Renderer::~Renderer()
{
    if (gpu && !SDL_GL_GetCurrentContext()) {
        // The GL objects went with their context; only the bookkeeping is left.
        Log::Error("the renderer outlived its GL context");
        (void)gpu.release();
    }
}

bool Renderer::EnsureGpu()
{
    if (gpu)
        return true;
    if (gpuFailed)
        return false;
    if (!SDL_GL_GetCurrentContext()) {
        if (!reportedNoContext)
            Log::Warning("no GL context: the renderer draws nothing");
        reportedNoContext = true;
        return false;
    }
    try {
        gpu = std::make_unique<Gpu>();
    } catch (const std::exception& e) {
        Log::Error("the renderer cannot start: {}", e.what());
        gpuFailed = true;
    }
    return gpu != nullptr;
}

void Renderer::RunPhase(FramePhase phase)
{
    if (phase == FramePhase::Render)
        Render();
    else
        EndOfFrame();
}

void Renderer::Render()
{
    const Scene active = SceneManager::GetActiveScene();
    if (active.Handle() != settingsScene) {
        settingsScene = active.Handle();
        ApplySettingsOf(active);
    }
    const int width = Screen::Width(), height = Screen::Height();
    frameDrawn = false;
    if (width <= 0 || height <= 0 || !EnsureGpu() || !gpu->frame.Resize(width, height))
        return;
    gpu->frame.Bind();
    DrawCameras(width, height);
    gpu->frame.Bind();
    frameDrawn = true;
}

void Renderer::EndOfFrame()
{
    if (!gpu)
        return;
    if (frameDrawn) {
        // The screen size is in window units (those of the pointer); a high-density drawable is larger.
        int drawableWidth = Screen::Width(), drawableHeight = Screen::Height();
        if (SDL_Window* window = SDL_GL_GetCurrentWindow())
            SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        gpu->frame.BlitToWindow(drawableWidth, drawableHeight);
        frameDrawn = false;
    }
    gpu->resources.ReleaseUnused();
}

bool Renderer::BindFrame() const
{
    if (!gpu || !frameDrawn)
        return false;
    gpu->frame.Bind();
    return true;
}

Image Renderer::LastFrame() const { return gpu && SDL_GL_GetCurrentContext() ? gpu->frame.Read() : Image(); }

unsigned Renderer::TextureHandle(const std::shared_ptr<Texture>& texture)
{
    return EnsureGpu() ? gpu->resources.TextureId(texture) : 0;
}

Image Renderer::ReadTexture(const std::shared_ptr<RenderTexture>& texture)
{
    if (!texture || !EnsureGpu())
        return {};
    const RenderTarget* target = gpu->resources.RenderTargetOf(texture);
    return target ? target->Read() : Image();
}

Image Renderer::RenderImage(int width, int height)
{
    if (!EnsureGpu())
        return {};
    RenderTarget target;
    if (!target.Resize(width, height))
        return {};
    target.Bind();
    DrawCameras(width, height);
    Image image = target.Read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

void Renderer::DrawCameras(int width, int height)
{
    drawCalls = 0;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // the engine's triangles are clockwise seen from the front
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    RendererRegistry::Instance().Refresh();
    // Cameras that draw into textures go first, so the screen cameras show this frame's images.
    std::vector<Camera*>& cameras = gpu->cameras;
    cameras.assign(Camera::AllCameras().begin(), Camera::AllCameras().end());
    auto drawsFirst = [](const Camera* a, const Camera* b) {
        const bool aOffscreen = a->TargetTexture() != nullptr, bOffscreen = b->TargetTexture() != nullptr;
        return aOffscreen != bOffscreen ? aOffscreen : a->Depth() < b->Depth();
    };
    // Insertion sort: stable for equal depths, and without the buffer a stable sort allocates every frame.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && drawsFirst(cameras[j], cameras[j - 1]); --j)
            std::swap(cameras[j], cameras[j - 1]);
    const auto firstOnScreen = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->TargetTexture(); });
    if (firstOnScreen == cameras.end() || !ClearsTheWholeFrame(**firstOnScreen, width, height)) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    GLint screenTarget = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenTarget);
    for (const Camera* camera : cameras) {
        if (const std::shared_ptr<RenderTexture>& texture = camera->TargetTexture()) {
            const RenderTarget* target = gpu->resources.BindRenderTarget(texture);
            if (target)
                DrawCamera(*camera, target->Width(), target->Height());
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenTarget));
        } else {
            DrawCamera(*camera, width, height);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawCamera(const Camera& camera, int width, int height)
{
    const Rect rect = camera.PixelRect(width, height);
    const int x = Mathf::RoundToInt(rect.x), y = Mathf::RoundToInt(rect.y);
    const int w = Mathf::RoundToInt(rect.XMax()) - x, h = Mathf::RoundToInt(rect.YMax()) - y;
    if (w <= 0 || h <= 0)
        return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    Clear(camera);
    // Alpha stays as cleared, so frames read back opaque.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    const Matrix4x4 worldToCamera = camera.WorldToCameraMatrix();
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Matrix4x4 viewProjection = camera.ProjectionMatrix(aspect) * worldToCamera;
    ViewReach reach = ReachOf(camera);
    const Matrix4x4 reachedView = camera.ProjectionMatrix(aspect, reach.reach) * worldToCamera;
    const FrustumPlanes frustum = GeometryUtility::CalculateFrustumPlanes(reachedView);
    auto drawn = [&](const MeshRenderer& renderer) {
        return renderer.DrawnMesh() && camera.DrawsLayer(renderer.gameObject().Layer()) && !reach.Beyond(renderer.WorldBounds());
    };
    if (!camera.Orthographic()) {
        const float halfHeight = std::tan(camera.FieldOfView() * Mathf::Deg2Rad * 0.5f);
        gpu->occlusion.Begin(worldToCamera, halfHeight * aspect, halfHeight, camera.NearClipPlane());
        gpu->occluders.clear();
        RendererRegistry::Instance().Occluders(frustum, reach.eye, OccluderRange, gpu->occluders);
        for (const MeshRenderer* occluder : gpu->occluders)
            if (drawn(*occluder) && GeometryUtility::TestPlanesAABB(frustum, occluder->WorldBounds()))
                gpu->occlusion.AddOccluder(occluder->WorldBounds());
        if (!gpu->occlusion.Empty())
            reach.occlusion = &gpu->occlusion;
    }
    std::vector<MeshRenderer*>& visible = gpu->visible;
    std::vector<const StaticBatch*>& batches = gpu->visibleBatches;
    visible.clear();
    batches.clear();
    RendererRegistry::Instance().Cull(frustum, ViewBox(reachedView), reach, visible, batches);
    DrawQueue& queue = gpu->queue;
    queue.Clear();
    const float pixelsPerUnit = PixelsPerUnit(camera, h);
    for (const MeshRenderer* renderer : visible)
        if (drawn(*renderer) && !BelowAPixel(renderer->WorldBounds(), camera, worldToCamera, pixelsPerUnit) &&
            !reach.Hidden(renderer->WorldBounds()))
            queue.Add(*renderer, worldToCamera);
    for (const StaticBatch* batch : batches)
        if (camera.DrawsLayer(batch->Layer()) && !reach.Hidden(batch->WorldBounds()))
            queue.Add(*batch, worldToCamera);

    const LitShader& shader = gpu->shader;
    shader.Use();
    shader.SetViewProjection(viewProjection);
    shader.SetLight(-LightDirection(), LightColor, AmbientColor);
    shader.SetFog(RenderSettings::Fog(), RenderSettings::FogColor(), RenderSettings::FogStartDistance(),
                  RenderSettings::FogEndDistance(), camera.transform().Position());
    drawCalls += queue.Draw(shader, gpu->resources);
    glBindVertexArray(0);
    gpu->effects.Draw(camera, worldToCamera, viewProjection, frustum, gpu->resources);
}

} // namespace engine
