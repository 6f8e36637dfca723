/*
 * Turns pointer events over the map into world offsets from the map camera and hands them to the
 * MiniMap. A press clears isDrag, a drag sets it, and the release reads and then clears it, so the
 * flag covers one press at a time.
 */
#include "src/map/TouchPadForUserMark.h"

#include "engine/platform/Screen.h"
#include "src/map/MiniMap.h"

namespace Game::MapStuff {

using engine::Vector2;
using engine::Vector3;

Vector3 TouchPadForUserMark::PointerOffset(const Vector2& pointer, const Vector2& rectCentre, const Vector2& rectSize,
                                           const Vector2& screenSize, const Vector2& reference, float cameraSize)
{
    // Each factor is world units per screen pixel: the camera shows 2 * cameraSize across the
    // rectangle, whose size is first scaled to real pixels. With cameraSize 100, a 1000-unit side
    // and a 3840-pixel screen over a 1920 reference, that is 0.2 / 2 = 0.1, so 50 pixels right of
    // the centre gives x = 5. Screen y becomes world z.
    const Vector2 d = pointer - rectCentre;
    const float kx = (2.0f * cameraSize / rectSize.x) / (screenSize.x / reference.x);
    const float ky = (2.0f * cameraSize / rectSize.y) / (screenSize.y / reference.y);
    return {d.x * kx, 0.0f, d.y * ky};
}

void TouchPadForUserMark::Start()
{
    if (!miniMap)
        miniMap = MiniMap::Instance();
}

Vector3 TouchPadForUserMark::OffsetOf(const Vector2& pointer) const
{
    const engine::ui::RectTransform* rect = MainRect.Get();
    const MiniMap* map = miniMap.Get();
    if (!rect || !map)
        return Vector3::Zero();
    const Vector2 size = rect->GetRect().Size();
    // PointerOffset() divides by both sides, so an empty rectangle gives a zero offset instead.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return Vector3::Zero();
    const Vector2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    return PointerOffset(pointer, rect->ScreenRect().Center(), size, screen, resolutionIdeal, map->CameraSize());
}

void TouchPadForUserMark::OnPointerDown(engine::ui::PointerEventData&) { isDrag = false; }

void TouchPadForUserMark::OnDrag(engine::ui::PointerEventData&) { isDrag = true; }

void TouchPadForUserMark::OnPointerUp(engine::ui::PointerEventData& eventData)
{
    MiniMap* map = miniMap.Get();
    if (!map)
        return;
    const Vector3 offset = OffsetOf(eventData.position);
    if (!isDrag)
        map->LocateUserMark(offset);
    isDrag = false;
    map->MarkOnClick(offset);
}

void TouchPadForUserMark::Declare(engine::Declaration<TouchPadForUserMark>& d)
{
    d.Field("MainRect", &TouchPadForUserMark::MainRect)
        .Field("miniMap", &TouchPadForUserMark::miniMap)
        .Field("resolutionIdeal", &TouchPadForUserMark::resolutionIdeal);
}

ENGINE_REGISTER_TYPE(Game::MapStuff::TouchPadForUserMark);

} // namespace Game::MapStuff
