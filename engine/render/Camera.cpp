/*
 * Converts points between world, viewport and pixel coordinates and builds the matrices for
 * drawing, from a camera's transform and lens fields. Cameras join a shared list when enabled and
 * leave it when disabled; the main camera is looked up by walking that list. The conversions cache
 * nothing: the pixel rect, aspect and matrices are worked out again from the current fields, so a
 * changed field or target shows in the next call. Screen conversions go through viewport space
 * both ways, and rays come from the viewport-to-world step.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderFields.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_TYPE(engine::Camera);

namespace {
std::vector<Camera*>& Registry()
{
    // Built on first use, so its readiness does not depend on the order in which source files
    // initialise. The pointers own nothing: a camera has to leave through OnDisable before it is
    // destroyed.
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera* Camera::Main()
{
    for (Camera* camera : Registry())
        if (camera->gameObject().CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() { return Registry(); }

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable()
{
    auto& all = Registry();
    // Needs an earlier OnEnable, since erase must be given an element and not end(). Erasing in
    // place keeps the rest in the order they were enabled.
    all.erase(std::find(all.begin(), all.end(), this));
}

bool Camera::DrawsLayer(int layer) const
{
    // The range is tested first because a shift by a negative count or by 32 is undefined. A mask
    // of 5 (binary 101) draws layers 0 and 2; -1 draws all 32.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u) != 0;
}

Rect Camera::PixelRect() const
{
    return targetTexture ? PixelRect(targetTexture->Width(), targetTexture->Height())
                         : PixelRect(Screen::Width(), Screen::Height());
}

Rect Camera::PixelRect(int targetWidth, int targetHeight) const
{
    const float w = static_cast<float>(targetWidth);
    const float h = static_cast<float>(targetHeight);
    // Each edge is clamped by itself, so a rect hanging off the target is cut, not moved: x -0.25
    // with width 0.5 covers 0 to 0.25, or pixels 0 to 200 of 800.
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    // The max turns a negative width or height into an empty rect instead of an inverted one.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

int Camera::PixelWidth() const { return Mathf::RoundToInt(PixelRect().width); }
int Camera::PixelHeight() const { return Mathf::RoundToInt(PixelRect().height); }

float Camera::Aspect() const
{
    const Rect r = PixelRect();
    // An empty rect gives 1, so no division by zero reaches the projection.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorldMatrix() const
{
    // The object's scale is left out, so a scaled parent does not stretch the view and
    // camera-space z stays a world distance.
    return Matrix4x4::TRS(transform().Position(), transform().Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix(float aspect, float farPlane) const
{
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farPlane);
}

Vector2 Camera::HalfExtentsPerDistance() const
{
    const float aspect = Aspect();
    if (orthographic)
        return {orthographicSize * aspect, orthographicSize};
    // Half the vertical angle: 60 degrees gives tan 30, about 0.577, and at aspect 2 a horizontal
    // extent of about 1.155.
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {t * aspect, t};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector2 half = HalfExtentsPerDistance();
    // Perspective divides by the distance in front; a point exactly on the camera plane has no image.
    const float scale = orthographic ? 1.0f : (local.z != 0.0f ? 1.0f / local.z : 0.0f);
    // Maps -half..half to 0..1: with orthographic size 5, a local y of 2.5 gives 0.75. In
    // perspective a point behind the camera still gets x and y, mirrored, so callers have to check
    // for a negative z.
    return {0.5f + 0.5f * local.x * scale / half.x, 0.5f + 0.5f * local.y * scale / half.y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    const Vector2 half = HalfExtentsPerDistance();
    // In perspective the extents grow with distance, so a z of 0 brings every viewport point to
    // the camera's own position.
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vector3 local((viewport.x * 2.0f - 1.0f) * half.x * scale, (viewport.y * 2.0f - 1.0f) * half.y * scale,
                        viewport.z);
    return CameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    const Rect r = PixelRect();
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const
{
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic)
        return Ray(nearPoint, transform().Forward());
    // Perspective rays fan out from the eye, so the direction is the offset from eye to near
    // point; a near distance of 0 would leave it no length.
    return Ray(nearPoint, nearPoint - transform().Position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Declare(Declaration<Camera>& d)
{
    d.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect);
}

} // namespace engine
