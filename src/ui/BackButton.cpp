/*
 * Keeps a shared stack of enabled buttons and lets the Escape key click the last one. Enabling
 * adds a button, disabling removes it, and a shared frame number limits the key to one click a
 * frame.
 */
#include "src/ui/BackButton.h"

#include "engine/core/Time.h"
#include "engine/core/TypeOf.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Game::UI {

void BackButton::OnEnable()
{
    if (!button)
        button = GetComponent<engine::ui::Button>();
    auto& buttons = s_Buttons.Get();
    if (button && std::find(buttons.begin(), buttons.end(), button) == buttons.end())
        buttons.push_back(button);
}

void BackButton::OnDisable() { std::erase(s_Buttons.Get(), button); }

void BackButton::Update()
{
    const auto& buttons = s_Buttons.Get();
    if (!button || buttons.empty() || buttons.back() != button)
        return;
    int& answered = s_AnsweredFrame.Get();
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || answered == engine::Time::FrameCount())
        return;
    // Noted before the click, since the click may enable another back button whose Update still
    // runs this frame.
    answered = engine::Time::FrameCount();
    button->Click();
}

ENGINE_REGISTER_TYPE(BackButton);

} // namespace Game::UI
