/*
 * Turns one finger's movement into a look axis: each update claims a touch, scales its delta by
 * Sensitivity and smooths it through the filter.
 */
#include "src/input/mobile/CameraPanel.h"

#include "src/input/mobile/LayoutFields.h"
#include "src/input/mobile/TouchProcessor.h"

namespace Game::Character::Input::Mobile {

void CameraPanel::LayoutMembersOf(LayoutFields& fields)
{
    BaseControl::LayoutMembersOf(fields);
    fields.Required("SensitivityX", "SensitivityY", Sensitivity);
}

void CameraPanel::GameUpdate()
{
    DetectTouches();
    input = engine::Vector2::Zero();
    const SimTouch* touch = Claimed(TouchIndex);
    if (!touch)
        return;
    // DetectTouches keeps a claim while any other finger is active, so a lifted finger is let go
    // here.
    if (!touch->IsActive()) {
        TouchIndex = -1;
        return;
    }
    cameraFilter.AddSample(engine::Vector2::Scale(Sensitivity, touch->DeltaPosition));
    input = cameraFilter.GetValue();
}

} // namespace Game::Character::Input::Mobile
