/*
 * Turns the screen size into a scale and keeps the canvas's transform in line with it. Size
 * divides the screen by ScaleFactor and PlaceOnScreen writes the same factor to the transform, so
 * the two agree. Enabling and disabling join and leave the shared GraphicList, which is also told
 * of a new sorting order.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

#include <cmath>

namespace engine::ui {

void Canvas::Declare(Declaration<Canvas>& d)
{
    d.Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::Awake()
{
    if (!GetComponent<RectTransform>())
        gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    GraphicList::AddCanvas(*this);
    UiRenderer::Ensure();
}

void Canvas::OnDisable() { GraphicList::RemoveCanvas(*this); }

void Canvas::SetSortingOrder(int value)
{
    sortingOrder = value;
    GraphicList::Changed();
}

float Canvas::ScaleFactor() const
{
    // A reference side of zero or less would spoil the division and logarithm below, so the fixed
    // factor is used, or 1 when that is not positive.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // At 1600 by 600 against a reference of 800 by 600 the logarithms are 1 and 0: match 0 gives a
    // scale of 2, match 1 gives 1 and 0.5 about 1.41.
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::Size() const
{
    const float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

bool Canvas::IsRootCanvas() const
{
    const Transform* parent = transform().Parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>(true);
}

void Canvas::PlaceOnScreen() const
{
    const Vector3 centre(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f);
    const float scale = ScaleFactor();
    Transform& t = transform();
    if (!(t.Position() == centre))
        t.SetPosition(centre);
    if (!(t.LocalScale() == Vector3(scale, scale, scale)))
        t.SetLocalScale(Vector3(scale, scale, scale));
    if (!(t.Rotation() == Quaternion::Identity()))
        t.SetRotation(Quaternion::Identity());
}

ENGINE_REGISTER_TYPE(Canvas);

} // namespace engine::ui
