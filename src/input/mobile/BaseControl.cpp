#include "src/input/mobile/BaseControl.h"

#include "src/input/InputManager.h"
#include "src/input/mobile/LayoutMembers.h"
#include "src/input/mobile/TouchProcessor.h"

#include "engine/platform/Screen.h"

namespace Game::Character::Input::Mobile {

void BaseControl::Init(TouchProcessor& processor)
{
    touchProcessor = &processor;
    TouchIndex = -1;
}

Serialization::ValueMap BaseControl::SerializeJSON() const
{
    Serialization::ValueMap map;
    map.Set("PositionX", Position.x);
    map.Set("PositionY", Position.y);
    map.Set("SizeX", Size.x);
    map.Set("SizeY", Size.y);
    map.Set("PreserveTextureRatio", PreserveTextureRatio);
    map.Set("Side", static_cast<int>(Side));
    map.Set("Type", static_cast<int>(Type()));
    map.Set("InputGroup", DisableInputGroup);
    map.Set("TouchIndex", TouchIndex);
    map.Set("TouchIndexAux", TouchIndexAux);
    map.Set("InputKey0", InputKey0);
    map.Set("InputKey1", InputKey1);
    map.Set("HideGUI", HideGUI);
    map.Set("Priority", Priority);
    return map;
}

void BaseControl::DeserializeJSON(const Serialization::ValueMap& map)
{
    const LayoutMembers members(map);
    Position = {members.Required<float>("PositionX"), members.Required<float>("PositionY")};
    Size = {members.Required<float>("SizeX"), members.Required<float>("SizeY")};
    PreserveTextureRatio = members.Required<bool>("PreserveTextureRatio");
    Side = static_cast<ControlSide>(members.Required<int>("Side"));
    DisableInputGroup = members.Required<int>("InputGroup");
    TouchIndex = members.Required<int>("TouchIndex");
    TouchIndexAux = members.Required<int>("TouchIndexAux");
    InputKey0 = members.Required<std::string>("InputKey0");
    InputKey1 = members.Required<std::string>("InputKey1");
    HideGUI = members.Required<bool>("HideGUI");
    Priority = members.Required<int>("Priority");
}

void BaseControl::DetectTouches()
{
    TouchProcessor& processor = Touches();
    if (processor.GetActiveTouchCount() == 0) {
        TouchIndex = -1;
        return;
    }
    for (int i = 0; TouchIndex == -1 && i < processor.GetTouchCount(); ++i) {
        const SimTouch& touch = processor.GetTouch(i);
        if (touch.IsActive() && IsSide(touch.StartPosition))
            TouchIndex = i;
    }
}

void BaseControl::OnTouchDown()
{
    if (DisableInputGroup == static_cast<int>(InputGroup::None))
        return;
    InputManager::Instance().EnableInputGroup(static_cast<InputGroup>(DisableInputGroup), false);
}

void BaseControl::OnTouchUp()
{
    if (DisableInputGroup == static_cast<int>(InputGroup::None))
        return;
    InputManager::Instance().EnableInputGroup(static_cast<InputGroup>(DisableInputGroup), true);
}

std::optional<MobileTexture> BaseControl::FindTexture(std::string_view name) { return MobileResources::Find(name); }

bool BaseControl::IsSide(const engine::Vector2& position) const
{
    switch (Side) {
    case ControlSide::Arbitrary:
        return true;
    case ControlSide::Left:
        return position.x < static_cast<float>(engine::Screen::Width()) * 0.5f;
    case ControlSide::Right:
        break;
    }
    return position.x >= static_cast<float>(engine::Screen::Width()) * 0.5f;
}

const SimTouch* BaseControl::Claimed(int index) const
{
    if (index < 0 || index >= touchProcessor->GetTouchCount())
        return nullptr;
    return &touchProcessor->GetTouch(index);
}

void BaseControl::WriteTexture(Serialization::ValueMap& map, const char* key, const std::optional<MobileTexture>& texture)
{
    if (texture)
        map.Set(key, texture->Name);
}

std::optional<MobileTexture> BaseControl::ReadTexture(const LayoutMembers& members, const char* key)
{
    const std::optional<std::string> name = members.Optional<std::string>(key);
    return name ? FindTexture(*name) : std::nullopt;
}

} // namespace Game::Character::Input::Mobile
