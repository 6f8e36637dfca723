#include "engine/ui/GraphicList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::ui {

namespace {
void CollectTree(const GameObject& object, Canvas& canvas, float alpha, bool blocks,
                 std::vector<GraphicList::Entry>& out)
{
    if (!object.ActiveInHierarchy())
        return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->Enabled()) {
            alpha *= group->Alpha();
            blocks = blocks && group->BlocksRaycasts();
        }
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled())
            out.push_back({graphic, &canvas, alpha, blocks});
    for (const Transform* child : object.transform().Children())
        CollectTree(child->gameObject(), canvas, alpha, blocks, out);
}
} // namespace

std::vector<GraphicList::Entry> GraphicList::Collect()
{
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : FindObjectsOfType<Canvas>())
        if (canvas->Enabled() && canvas->IsRootCanvas())
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });

    std::vector<Entry> out;
    for (Canvas* canvas : canvases) {
        // Groups above the canvas object still count.
        const Transform* parent = canvas->transform().Parent();
        const GameObject* above = parent ? &parent->gameObject() : nullptr;
        const float alpha = above ? CanvasGroup::InheritedAlpha(*above) : 1.0f;
        const bool blocks = above ? CanvasGroup::AllowsRaycasts(*above) : true;
        CollectTree(canvas->gameObject(), *canvas, alpha, blocks, out);
    }
    return out;
}

} // namespace engine::ui
