#include "src/input/mobile/CameraPanel.h"

#include "src/input/mobile/LayoutMembers.h"
#include "src/input/mobile/TouchProcessor.h"

namespace Game::Character::Input::Mobile {

Serialization::ValueMap CameraPanel::SerializeJSON() const
{
    Serialization::ValueMap map = BaseControl::SerializeJSON();
    map.Set("SensitivityX", Sensitivity.x);
    map.Set("SensitivityY", Sensitivity.y);
    return map;
}

void CameraPanel::DeserializeJSON(const Serialization::ValueMap& map)
{
    BaseControl::DeserializeJSON(map);
    const LayoutMembers members(map);
    Sensitivity = {members.Required<float>("SensitivityX"), members.Required<float>("SensitivityY")};
}

void CameraPanel::GameUpdate()
{
    DetectTouches();
    input = engine::Vector2::Zero();
    const SimTouch* touch = Claimed(TouchIndex);
    if (!touch)
        return;
    if (!touch->IsActive()) {
        TouchIndex = -1;
        return;
    }
    cameraFilter.AddSample(engine::Vector2::Scale(Sensitivity, touch->DeltaPosition));
    input = cameraFilter.GetValue();
}

} // namespace Game::Character::Input::Mobile
