#include "src/npc/NpcPlacement.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"

namespace Game::NPC {

void NpcPlacement::Placement::DeclareFields(engine::RecordFields<Placement>& f)
{
    f.Field("Template", &Placement::Template).Field("Point", &Placement::Point);
}

NpcPlacement::NpcPlacement() : slowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod) {}

void NpcPlacement::Start()
{
    placed.assign(Placements.size(), nullptr);
    wasActive.assign(Placements.size(), false);
    for (std::size_t i = 0; i < Placements.size(); ++i)
        if (!Placements[i].Template || !Placements[i].Point)
            engine::Log::Warning("{}: placement {} needs a template and a point", Describe(), i);
    SlowUpdate();
}

void NpcPlacement::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

void NpcPlacement::SlowUpdate()
{
    using GlobalComponent::SectorManager;
    GlobalComponent::PoolManager& pool = GlobalComponent::PoolManager::Instance();
    for (std::size_t i = 0; i < Placements.size() && i < placed.size(); ++i) {
        engine::GameObject* prefab = Placements[i].Template.Get();
        const engine::Transform* point = Placements[i].Point.Get();
        if (!prefab || !point)
            continue;
        const bool active = !SectorManager::InstanceExists() || SectorManager::Instance().IsInActiveSector(point->Position());
        const BaseNPC* standing = placed[i].Get();
        if (active && !wasActive[i] && !(standing && standing->gameObject().ActiveSelf()))
            placed[i] = pool.GetFromPool(*prefab, point->Position(), point->Rotation())->GetComponent<BaseNPC>();
        wasActive[i] = active;
    }
}

void NpcPlacement::Declare(engine::Declaration<NpcPlacement>& d) { d.Field("Placements", &NpcPlacement::Placements); }

ENGINE_REGISTER_TYPE(Game::NPC::NpcPlacement);

} // namespace Game::NPC
