/*
 * Keeps two images and their rest positions, and moves them in screen space or back to rest. Take
 * must come first, as the other methods work on the references it stores. Layout is updated before
 * a transform is read or written, so positions are current.
 */
#include "src/input/StickImages.h"

namespace Game::GlobalComponent {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

void StickImages::Take(const engine::GameObject* thumbObject, const engine::GameObject* baseObject)
{
    // A missing object or rect transform leaves the reference empty, and later moves skip that
    // image.
    thumb.Reset(thumbObject ? thumbObject->GetComponent<RectTransform>() : nullptr);
    base.Reset(baseObject ? baseObject->GetComponent<RectTransform>() : nullptr);
    if (thumb)
        thumbStartPosition = thumb->AnchoredPosition();
    if (base)
        baseStartPosition = base->AnchoredPosition();
}

void StickImages::ResetPositions() const
{
    if (thumb)
        thumb->SetAnchoredPosition(thumbStartPosition);
    if (base)
        base->SetAnchoredPosition(baseStartPosition);
}

void StickImages::MoveTo(const Vector3& screenPoint) const
{
    if (thumb)
        PlaceAt(*thumb, screenPoint);
    if (base)
        PlaceAt(*base, screenPoint);
}

void StickImages::PlaceThumb(const Vector3& screenPoint, bool useX, bool useY) const
{
    if (!Known())
        return;
    // The ring supplies the unused coordinate: with the ring at (200, 150), the point (260, 190)
    // and only useX set, the thumb goes to (260, 150).
    const Vector3 ring = ScreenPosition(*base);
    PlaceAt(*thumb, Vector3(useX ? screenPoint.x : ring.x, useY ? screenPoint.y : ring.y, ring.z));
}

Vector2 StickImages::ThumbOffset() const
{
    if (!Known())
        return Vector2::Zero();
    thumb->UpdateLayout();
    base->UpdateLayout();
    return Vector2(thumb->transform().LocalPosition() - base->transform().LocalPosition());
}

void StickImages::PlaceAt(RectTransform& rect, const Vector3& screenPoint)
{
    rect.UpdateLayout();
    rect.transform().SetPosition(screenPoint);
}

Vector3 StickImages::ScreenPosition(const RectTransform& rect)
{
    rect.UpdateLayout();
    return rect.transform().Position();
}

} // namespace Game::GlobalComponent
