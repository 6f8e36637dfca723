/*
 * Switches a canvas group's opacity and interactivity together from a single flag.
 */
#include "src/ui/widgets/UIHiderComponent.h"

#include "engine/core/TypeOf.h"

namespace Game::UI {

void UIHiderComponent::SetVisible(bool value)
{
    engine::ui::CanvasGroup* group = m_CanvasGroup.Get();
    // Without a group the call has no effect, and the wanted state is not remembered for later.
    if (group == nullptr)
        return;
    group->SetAlpha(value ? 1.0f : 0.0f);
    group->SetInteractable(value);
}

void UIHiderComponent::Declare(engine::Declaration<UIHiderComponent>& d)
{
    d.Field("m_CanvasGroup", &UIHiderComponent::m_CanvasGroup);
}

ENGINE_REGISTER_TYPE(Game::UI::UIHiderComponent);

} // namespace Game::UI
