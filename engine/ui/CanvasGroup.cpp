/*
 * Answers what the groups from an object up to its root allow together. The three queries share
 * one walk over the parents and fold each enabled group into a neutral start, so an object without
 * groups is opaque and open to input. Changes to alpha, raycast blocking or the enabled state are
 * reported to GraphicList.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GraphicList.h"

namespace engine::ui {

namespace {
template <typename F>
void ForEachGroupAbove(const GameObject& object, F&& visit)
{
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
            if (group->Enabled())
                visit(*group);
}
} // namespace

void CanvasGroup::Declare(Declaration<CanvasGroup>& d)
{
    d.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::SetAlpha(float value)
{
    // Held within 0 to 1, so a group faded here cannot brighten what is below it.
    alpha = Mathf::Clamp01(value);
    GraphicList::Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value)
{
    blocksRaycasts = value;
    GraphicList::Changed();
}

void CanvasGroup::OnEnable() { GraphicList::Changed(); }

void CanvasGroup::OnDisable() { GraphicList::Changed(); }

float CanvasGroup::InheritedAlpha(const GameObject& object)
{
    float result = 1.0f;
    // Groups at 0.5 and 0.4 give 0.2, in whichever order they are nested.
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { result *= g.alpha; });
    return result;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool result = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { result = result && g.interactable; });
    return result;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object)
{
    bool result = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts; });
    return result;
}

ENGINE_REGISTER_TYPE(CanvasGroup);

} // namespace engine::ui
