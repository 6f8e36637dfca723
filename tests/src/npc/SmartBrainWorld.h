#pragma once

#include "tests/src/combat/CombatTestWorld.h"

#include "support/SceneryBuilders.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/navigation/NavigationWorld.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/SmartHumanoidWeaponController.h"

#include <string>

namespace npc_testing {

using Game::Faction;
using Game::Character::HitEntity;
using Game::NPC::BaseNPC;
using Game::NPC::SmartHumanoidController;
using Type = Game::NPC::BaseNPC::NPCControllerType;

// The combat world on a floor of the city's ground layer with its navigation mesh, and the city's gang
// members taken from the pool: "GangMember" (Agressive, pistol and bat), "GangMemberNeutral",
// "GangMemberCoward". The gang is hostile to the police and to the player, a friend of the mafia, neutral to
// civilians.
class SmartBrainWorld : public combat_testing::CombatTestWorld {
protected:
    SmartBrainWorld()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
        SceneryBox("Floor", {0, -0.5f, 0}, {80, 1, 80}, "Terrain");
        hero->transform().SetPosition({0, 0, -30});
        Frame();
        engine::NavigationWorld::Current().Mesh();
    }

    BaseNPC* Take(const std::string& path, const engine::Vector3& at)
    {
        return pool->GetFromPool(*engine::Resources::LoadPrototype(path), at)->GetComponent<BaseNPC>();
    }
    // One of the city's NPCs under its combat brain, no target yet.
    SmartHumanoidController& Brain(const engine::Vector3& at = {}, const std::string& name = "GangMember")
    {
        BaseNPC* npc = Take("Prefabs/NPC/" + name, at);
        Game::NPC::BaseControllerNPC* brain = nullptr;
        npc->ChangeController(Type::Smart, brain);
        return *dynamic_cast<SmartHumanoidController*>(brain);
    }
    HitEntity* Entity(Faction faction, const engine::Vector3& at)
    {
        return Spawn<HitEntity>(std::string(engine::EnumName(faction)), faction, at);
    }
    void Seconds(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.02f)
            Frame();
    }
    static Game::NPC::SmartHumanoidWeaponController& Weapons(SmartHumanoidController& brain)
    {
        return *brain.WeaponController.Get();
    }
};

} // namespace npc_testing
