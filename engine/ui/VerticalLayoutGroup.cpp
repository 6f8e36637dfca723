/*
 * Places direct children in one pass, carrying a running distance from the top that grows by each
 * placed child's SizeDelta height plus the spacing.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void VerticalLayoutGroup::Declare(Declaration<VerticalLayoutGroup>& d) { d.Field("spacing", &VerticalLayoutGroup::spacing); }

void VerticalLayoutGroup::LateUpdate()
{
    const Transform& self = transform();
    float top = 0.0f;
    for (int i = 0; i < self.ChildCount(); ++i) {
        GameObject& child = self.GetChild(i)->gameObject();
        // Skipped children leave `top` unchanged, so they leave no gap.
        RectTransform* rect = child.ActiveSelf() ? child.GetComponent<RectTransform>() : nullptr;
        if (!rect)
            continue;
        // Down is negative: heights 30 and 20 with spacing 5 give 0, -35, then -60 for a third
        // child.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -top});
        top += rect->SizeDelta().y + spacing;
    }
}

ENGINE_REGISTER_TYPE(VerticalLayoutGroup);

} // namespace engine::ui
