/*
 * Builds the list of graphics in drawing order and caches it. Collect sorts the root canvases and
 * has CollectTree walk each one's objects, carrying group alpha, raycast blocking and the clipping
 * mask downwards. Canvases register through AddCanvas and RemoveCanvas, and the single Cache keeps
 * the result along with the frame and version numbers it was built for.
 */
#include "engine/ui/GraphicList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine::ui {

namespace {
struct Cache {
    std::vector<Canvas*> canvases; // enabled ones on active objects
    std::vector<Canvas*> roots;
    std::vector<GraphicList::Entry> entries;
    // Scratch space for the sort's comparisons, kept here so that its storage is reused.
    std::vector<int> pathA, pathB;
    bool valid = false;
    int frame = 0;
    std::uint64_t version = 0;
    std::uint64_t hierarchyVersion = 0;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

void CollectTree(const GameObject& object, Canvas& canvas, float alpha, bool blocks, const RectMask* mask,
                 std::vector<GraphicList::Entry>& out)
{
    if (!object.ActiveInHierarchy())
        return;
    // Over the components themselves: collected every frame, this allocates nothing.
    for (const auto& component : object.Components())
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->Enabled()) {
            // `alpha` and `blocks` are this call's own copies, so a group reaches its object and
            // everything below but no siblings; two nested groups of 0.5 give 0.25.
            alpha *= group->Alpha();
            blocks = blocks && group->BlocksRaycasts();
        }
    // A mask clips what is below its object, not the object's own graphics (the viewport's backing).
    const RectMask* below = mask;
    for (const auto& component : object.Components())
        if (const auto* found = dynamic_cast<const RectMask*>(component.get()); found && found->Enabled())
            below = found;
    for (const auto& component : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->Enabled())
            out.push_back({graphic, &canvas, alpha, blocks, mask});
    for (const Transform* child : object.transform().Children())
        CollectTree(child->gameObject(), canvas, alpha, blocks, below, out);
}

// Sibling indices from the root down, after the scene: the order a walk of the scenes meets objects in.
void PathOf(const Transform& transform, std::vector<int>& path)
{
    path.clear();
    for (const Transform* t = &transform; t; t = t->Parent())
        path.push_back(t->GetSiblingIndex());
    // In a scene with handle 1, the third root object has the path {1, 2} and its first child {1,
    // 2, 0}. A parent's path is a prefix of its child's and so compares lower.
    path.push_back(transform.gameObject().GetScene().Handle());
    std::reverse(path.begin(), path.end());
}
} // namespace

void GraphicList::AddCanvas(Canvas& canvas)
{
    TheCache().canvases.push_back(&canvas);
    Changed();
}

void GraphicList::RemoveCanvas(Canvas& canvas)
{
    std::erase(TheCache().canvases, &canvas);
    Changed();
}

const std::vector<GraphicList::Entry>& GraphicList::Collect()
{
    Cache& cache = TheCache();
    if (cache.canvases.empty()) {
        // No stamp is updated here: AddCanvas raises the version, so the emptied list is not
        // mistaken for a current one later.
        cache.entries.clear();
        return cache.entries;
    }
    if (cache.valid && cache.frame == Time::FrameCount() && cache.version == version &&
        cache.hierarchyVersion == Transform::HierarchyVersion())
        return cache.entries;

    cache.roots.clear();
    for (Canvas* canvas : cache.canvases)
        if (canvas->IsRootCanvas())
            cache.roots.push_back(canvas);
    std::sort(cache.roots.begin(), cache.roots.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder())
            return a->SortingOrder() < b->SortingOrder();
        PathOf(a->transform(), cache.pathA);
        PathOf(b->transform(), cache.pathB);
        return cache.pathA < cache.pathB;
    });

    cache.entries.clear();
    for (Canvas* canvas : cache.roots) {
        // Groups above the canvas object still count.
        const Transform* parent = canvas->transform().Parent();
        const GameObject* above = parent ? &parent->gameObject() : nullptr;
        // Asked of the parent, since CollectTree applies the groups on the canvas object itself.
        const float alpha = above ? CanvasGroup::InheritedAlpha(*above) : 1.0f;
        const bool blocks = above ? CanvasGroup::AllowsRaycasts(*above) : true;
        CollectTree(canvas->gameObject(), *canvas, alpha, blocks, nullptr, cache.entries);
    }
    // These stamps are what the check above compares; a difference in any one of them makes the
    // next call collect again.
    cache.valid = true;
    cache.frame = Time::FrameCount();
    cache.version = version;
    cache.hierarchyVersion = Transform::HierarchyVersion();
    return cache.entries;
}

} // namespace engine::ui
