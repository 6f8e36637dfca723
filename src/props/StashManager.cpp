/*
 * Sorts the managed objects by sector once, then shows or hides whole sectors as the grid reports
 * changes. The grid's listeners only mark a sector and put it in the queue; Update does the
 * switching, a limited number of objects per frame. A sector's wanted state, its place in the
 * queue and its progress live together in its map entry, and the queue points straight at those
 * entries. That holds because the map gains no entries after Start and none are erased.
 * UpdateObjects is the separate step that fills the list Start consumes.
 */
#include "src/props/StashManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/combat/EffectArea.h"
#include "src/core/SectorManager.h"
#include "src/progress/ObjectRespawner.h"
#include "src/props/PseudoDynamicObject.h"
#include "src/traffic/TrafficLight.h"

#include <algorithm>

namespace Game::GlobalComponent {

StashManager* StashManager::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<StashManager>();
    return instance.Get();
}

void StashManager::Awake()
{
    if (!instance)
        instance = this;
}

void StashManager::Start()
{
    SectorManager& grid = SectorManager::Instance();
    const std::vector<int> active = grid.GetAllActiveSectors();
    for (const auto& entry : ObjectsToManage) {
        engine::GameObject* object = entry.Get();
        if (!object)
            continue;
        // The position at the start decides the sector for good: an object that moves later is
        // still switched with the sector it began in.
        const int sector = grid.GetSector(object->transform().Position());
        if (sector < 0) {
            // No sector would ever show it again: it is better left alone than hidden for good.
            engine::Log::Warning("{} lies outside the sector grid and is left unmanaged", object->Name());
            continue;
        }
        Sector& list = objectsMap[sector];
        list.shown = std::ranges::find(active, sector) != active.end();
        list.objects.push_back(entry);
        // Switched directly, outside the per-frame budget, so the city is in the right state as
        // soon as Start ends.
        object->SetActive(list.shown);
    }
    queue.reserve(objectsMap.size());
    // Listening begins only after the sorting, when the map is complete and the queue has its
    // room.
    grid.AddOnActivateListener({this, &StashManager::SectorsToUnstash});
    grid.AddOnDeactivateListener({this, &StashManager::SectorsToStash});
    ObjectsToManage.clear();
    ObjectsToManage.shrink_to_fit();
}

void StashManager::ToggleSectorsObjects(std::span<const int> sectors, bool toggle)
{
    for (const int sector : sectors) {
        const auto found = objectsMap.find(sector);
        // A sector without managed objects has no entry and is never queued.
        if (found == objectsMap.end())
            continue;
        Sector& list = found->second;
        // Say 4 of 10 objects are hidden when the sector is asked to show again: the count returns
        // to 0 and all ten are set to shown, which changes just those four. A repeat of the same
        // request keeps the progress.
        if (list.queued && list.shown != toggle)
            list.done = 0; // what this turn switched already goes back too
        list.shown = toggle;
        if (!list.queued) {
            list.queued = true;
            list.done = 0;
            queue.push_back(&list);
        }
    }
}

// A setting of zero or less is raised to 1, or the queue would never empty.
void StashManager::Update() { SwitchQueued(std::max(TogglesPerFrame, 1)); }

void StashManager::SwitchQueued(int budget)
{
    std::size_t finished = 0;
    // With a budget of 30 and queued sectors of 20 and 25 objects, the first is finished and the
    // second stops at 10; its other 15 follow next frame. Empty references use up budget too.
    while (budget > 0 && finished < queue.size()) {
        Sector& list = *queue[finished];
        for (; budget > 0 && list.done < list.objects.size(); ++list.done, --budget)
            if (engine::GameObject* object = list.objects[list.done].Get())
                object->SetActive(list.shown);
        // The unfinished sector stays at the front with its progress, so later ones wait until it
        // is done.
        if (list.done < list.objects.size())
            break;
        list.queued = false;
        ++finished;
    }
    // A finished sector leaves the queue at once: one asked again comes back at the end, still once.
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(finished));
}

std::span<const engine::Ref<engine::GameObject>> StashManager::SectorObjects(int sector) const
{
    const auto found = objectsMap.find(sector);
    if (found == objectsMap.end())
        return {};
    return found->second.objects;
}

void StashManager::UpdateObjects()
{
    std::vector<engine::GameObject*> collected;
    int pseudoDynamic = 0;
    // Without a root, no city objects or street props are collected; the other kinds are searched
    // for outside it.
    if (engine::GameObject* root = RootCity.Get()) {
        for (const CityObject* marker : root->GetComponentsInChildren<CityObject>())
            if (marker->IsActiveAndEnabled())
                collected.push_back(&marker->gameObject());
        for (const PseudoDynamicObject* prop : root->GetComponentsInChildren<PseudoDynamicObject>())
            if (prop->IsActiveAndEnabled()) {
                collected.push_back(&prop->gameObject());
                ++pseudoDynamic;
            }
    }
    const auto collectActive = [&collected](const auto& components) {
        for (const auto* component : components)
            if (component->IsActiveAndEnabled())
                collected.push_back(&component->gameObject());
    };
    collectActive(engine::FindObjectsOfType<ObjectRespawner>());
    collectActive(engine::FindObjectsOfType<Traffic::TrafficLight>());
    collectActive(engine::FindObjectsOfType<Combat::EffectArea>());

    std::erase_if(ObjectsToManage, [](const engine::Ref<engine::GameObject>& entry) { return !entry; });
    // Objects already listed are taken out of the new ones, so kept entries hold their order and
    // only the remainder is appended.
    for (const auto& entry : ObjectsToManage)
        if (const auto kept = std::ranges::find(collected, entry.Get()); kept != collected.end())
            collected.erase(kept);
    for (engine::GameObject* object : collected)
        ObjectsToManage.emplace_back(object);
    // The first number is what was appended, the second the enabled street props found, whether
    // listed before or not.
    engine::Log::Info("Added {}/{} Managing objects found. \nManaging objects: {}", collected.size(), pseudoDynamic,
                      ObjectsToManage.size());
}

void StashManager::Declare(engine::Declaration<StashManager>& d)
{
    d.Field("RootCity", &StashManager::RootCity)
        .Field("ObjectsToManage", &StashManager::ObjectsToManage)
        .Field("TogglesPerFrame", &StashManager::TogglesPerFrame);
}

void StashHelper::UpdateObjects()
{
    if (StashManager* manager = GetComponent<StashManager>())
        manager->UpdateObjects();
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::StashManager);
ENGINE_REGISTER_TYPE(Game::GlobalComponent::StashHelper);

} // namespace Game::GlobalComponent
