/*
 * Walks the placements once at start and takes one pooled object for each entry that has both its
 * references.
 */
#include "src/npc/NpcPlacement.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/core/PoolManager.h"

namespace Game::NPC {

void NpcPlacement::Placement::DeclareFields(engine::RecordFields<Placement>& f)
{
    f.Field("Template", &Placement::Template).Field("Point", &Placement::Point);
}

void NpcPlacement::Start()
{
    GlobalComponent::PoolManager& pool = GlobalComponent::PoolManager::Instance();
    for (std::size_t i = 0; i < Placements.size(); ++i) {
        engine::GameObject* prefab = Placements[i].Template.Get();
        const engine::Transform* point = Placements[i].Point.Get();
        // The index in the log tells which entry is incomplete; skipping it leaves the later
        // entries unaffected.
        if (!prefab || !point) {
            engine::Log::Warning("{}: placement {} needs a template and a point", Describe(), i);
            continue;
        }
        // The object handed out is not kept, so nothing here follows the NPC afterwards.
        pool.GetFromPool(*prefab, point->Position(), point->Rotation());
    }
}

void NpcPlacement::Declare(engine::Declaration<NpcPlacement>& d) { d.Field("Placements", &NpcPlacement::Placements); }

ENGINE_REGISTER_TYPE(Game::NPC::NpcPlacement);

} // namespace Game::NPC
