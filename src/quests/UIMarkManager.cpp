/*
 * Declares the fields of a mark and of its manager, and switches the static mark's object on or
 * off. The target is set separately, so a new target by itself neither shows nor hides the mark.
 */
#include "src/quests/UIMarkManager.h"

namespace Game::GlobalComponent {

void MarkContainer::DeclareFields(engine::RecordFields<MarkContainer>& f)
{
    f.Field("mark", &MarkContainer::mark)
        .Field("target", &MarkContainer::target)
        .Field("MinDistanceView", &MarkContainer::MinDistanceView)
        .Field("offset", &MarkContainer::offset);
}

void UIMarkManager::ActivateStaticMark(bool value)
{
    UIMarkViewBase* view = m_StaticMark.mark.Get();
    // A repeated request leaves the object untouched, and a mark without a live widget is skipped.
    if (view && view->gameObject().ActiveSelf() != value)
        view->gameObject().SetActive(value);
}

void UIMarkManager::Declare(engine::Declaration<UIMarkManager>& d) { d.Field("m_StaticMark", &UIMarkManager::m_StaticMark); }

ENGINE_REGISTER_TYPE(Game::GlobalComponent::UIMarkViewBase);
ENGINE_REGISTER_TYPE(Game::GlobalComponent::UIMarkManager);

} // namespace Game::GlobalComponent
