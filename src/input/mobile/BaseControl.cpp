/*
 * Shared behaviour of the touch controls: claiming a finger, switching an input group, and saving
 * or loading layout members. Init has to come first, because touch lookups go through the
 * processor pointer it stores. A claim is an index into that processor's touches, with -1 for
 * none. Saving and loading both run the virtual LayoutMembersOf, so members added by a derived
 * control travel in both directions.
 */
#include "src/input/mobile/BaseControl.h"

#include "src/input/InputManager.h"
#include "src/input/mobile/LayoutFields.h"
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
    LayoutFields writer(map);
    // The writer only reads the members: the one list serves both directions.
    const_cast<BaseControl&>(*this).LayoutMembersOf(writer);
    return map;
}

void BaseControl::DeserializeJSON(const Serialization::ValueMap& map)
{
    LayoutFields reader(map);
    LayoutMembersOf(reader);
    LayoutRead();
}

void BaseControl::LayoutMembersOf(LayoutFields& fields)
{
    fields.Required("PositionX", "PositionY", Position)
        .Required("SizeX", "SizeY", Size)
        .Required("PreserveTextureRatio", PreserveTextureRatio)
        .Required("Side", Side)
        .WrittenOnly("Type", static_cast<int>(Type()))
        .Required("InputGroup", DisableInputGroup)
        .Required("TouchIndex", TouchIndex)
        .Required("TouchIndexAux", TouchIndexAux)
        .Required("InputKey0", InputKey0)
        .Required("InputKey1", InputKey1)
        .Required("HideGUI", HideGUI)
        .Required("Priority", Priority);
}

void BaseControl::DetectTouches()
{
    TouchProcessor& processor = Touches();
    // With no active touch the claim is dropped. A claimed finger lifted while another stays down
    // keeps its index here, so a derived control has to release it.
    if (processor.GetActiveTouchCount() == 0) {
        TouchIndex = -1;
        return;
    }
    // The loop condition preserves an existing claim and stops at the first match. Testing
    // StartPosition lets a finger keep its control after sliding across the middle.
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

// The middle belongs to the right: on a screen 1920 wide, x = 959 is Left and x = 960 is Right.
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
    // The index may be -1 or come from a layout, so it is checked before use. The touch returned
    // can be inactive; callers test IsActive themselves.
    if (index < 0 || index >= touchProcessor->GetTouchCount())
        return nullptr;
    return &touchProcessor->GetTouch(index);
}

LayoutFields& LayoutFields::Texture(const char* key, std::optional<MobileTexture>& member)
{
    // An absent picture writes no key, and a missing key reads back as no picture, replacing
    // whatever the member held.
    if (out) {
        if (member)
            out->Set(key, member->Name);
    } else {
        const std::optional<std::string> name = in->Optional<std::string>(key);
        member = name ? BaseControl::FindTexture(*name) : std::nullopt;
    }
    return *this;
}

} // namespace Game::Character::Input::Mobile
