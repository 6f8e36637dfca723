/*
 * Each getter calls Touch() anew and forwards the name unchanged to whichever source that returns,
 * so a change of Mobile or of the attached source takes effect at the next query. Nothing is
 * cached or combined between the two sources.
 */
#include "src/input/InputWrapper.h"

#include "src/input/TouchInputSource.h"

#include "engine/input/VirtualInput.h"

namespace Game::Character::Input {
namespace {
// Shared by the whole program and not owned here. The getters call through it without further
// checks, so detach a source with SetTouchSource(nullptr) before it is destroyed.
TouchInputSource* touchSource = nullptr;
}

void InputWrapper::SetTouchSource(TouchInputSource* source) { touchSource = source; }

// Null means "use the fallback", whether Mobile is off or no source is attached.
TouchInputSource* InputWrapper::Touch() { return Mobile ? touchSource : nullptr; }

float InputWrapper::GetAxis(const std::string& name)
{
    auto* touch = Touch();
    return touch ? touch->GetAxis(name) : engine::VirtualInput::GetAxis(name);
}

bool InputWrapper::GetButton(const std::string& name)
{
    auto* touch = Touch();
    return touch ? touch->GetButton(name) : engine::VirtualInput::GetButton(name);
}

bool InputWrapper::GetButtonDown(const std::string& name)
{
    auto* touch = Touch();
    return touch ? touch->GetButtonDown(name) : engine::VirtualInput::GetButtonDown(name);
}

bool InputWrapper::GetButtonUp(const std::string& name)
{
    auto* touch = Touch();
    return touch ? touch->GetButtonUp(name) : engine::VirtualInput::GetButtonUp(name);
}

float InputWrapper::GetZoom(const std::string& name)
{
    auto* touch = Touch();
    return touch ? touch->GetZoom(name) : 0.0f;
}

float InputWrapper::GetRotation(const std::string& name)
{
    auto* touch = Touch();
    return touch ? touch->GetRotation(name) : 0.0f;
}

engine::Vector2 InputWrapper::GetPan(const std::string& name)
{
    auto* touch = Touch();
    return touch ? touch->GetPan(name) : engine::Vector2::Zero();
}

} // namespace Game::Character::Input
