#pragma once

#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <vector>

namespace engine {

// What a camera clears before it draws. Skybox fills with the sky colour.
ENGINE_ENUM(CameraClearFlags, Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4);

// Draws the scene as seen from its object: looking along the transform's +z, y up, left-handed. Screen points
// are in pixels with (0, 0) at the bottom-left of the screen; viewport points are 0..1 over the camera's
// rect; the z of both is the distance in front of the camera along its forward axis. Cameras draw in order
// of depth, lowest first.
class Camera final : public Component {
public:
    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    float FieldOfView() const { return fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float distance) { nearClipPlane = distance; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float distance) { farClipPlane = distance; }
    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags = flags; }
    const Color& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& color) { backgroundColor = color; }
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Half the vertical size of the view, in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    // Bit n set draws layer n.
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int mask) { cullingMask = mask; }
    bool DrawsLayer(int layer) const;
    // Part of the screen drawn, normalized: (0, 0, 1, 1) is all of it.
    const Rect& ViewportRect() const { return rect; }
    void SetViewportRect(const Rect& value) { rect = value; }

    // Where the camera draws: a render texture, or the screen when null. Pixel sizes, the aspect and screen
    // points are then those of the texture.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture = std::move(texture); }

    // The viewport rect in pixels of the target (clamped to it), and its size.
    Rect PixelRect() const;
    // The same for a target of that size (the renderer drawing offscreen).
    Rect PixelRect(int targetWidth, int targetHeight) const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to the camera's own frame (+z forward), and that frame to clip space for an aspect ratio.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    Matrix4x4 ProjectionMatrix(float aspect) const { return ProjectionMatrix(aspect, farClipPlane); }
    // The same ending at `farPlane` (what the renderer culls against).
    Matrix4x4 ProjectionMatrix(float aspect, float farPlane) const;

    // How far small objects are drawn: an object is drawn up to this many metres per metre of its bounds'
    // radius (never nearer than MinimumDrawDistance), and never beyond the far plane or where the fog ends.
    float DrawDistancePerMetre() const { return drawDistancePerMetre; }
    void SetDrawDistancePerMetre(float metres) { drawDistancePerMetre = metres; }
    static constexpr float MinimumDrawDistance = 30.0f;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the point (x, y; z is ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(Declaration<Camera>& d);

private:
    // Half extents of the view at one unit in front of the camera (perspective) or in units (orthographic).
    Vector2 HalfExtentsPerDistance() const;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float drawDistancePerMetre = 25.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    int cullingMask = -1;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> targetTexture;
};

} // namespace engine
