/*
 * Hits one target at a steady interval and revives it after a delay once it is dead, for as long
 * as the component runs. A single timer serves both waits.
 */
#include "src/tools/HitDemoDriver.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/character/HitEntity.h"

namespace Game::Tools {

void HitDemoDriver::Start()
{
    if (Character::HitEntity* target = Target.Get())
        target->Initialization(true, true);
}

void HitDemoDriver::Update()
{
    Character::HitEntity* target = Target.Get();
    if (!target)
        return;
    // Runs in both states and is zeroed by each hit and each revival. After a killing hit the
    // revive delay therefore counts from that hit, and a revived target gets a full interval
    // before the next one.
    timer += engine::Time::DeltaTime();
    if (target->IsDead()) {
        if (timer >= ReviveDelay) {
            target->Resurrect(true);
            timer = 0.0f;
        }
        return;
    }
    if (timer < Interval)
        return;
    timer = 0.0f;
    ++hitsDealt;
    // The hit point is taken from the target's present position, so it follows a target that
    // moves.
    target->OnHit(Type, nullptr, Damage, target->transform().Position() + HitOffset, HitDirection, 0.0f);
}

void HitDemoDriver::Declare(engine::Declaration<HitDemoDriver>& d)
{
    d.Field("Target", &HitDemoDriver::Target)
        .Field("Type", &HitDemoDriver::Type)
        .Field("Damage", &HitDemoDriver::Damage)
        .Field("Interval", &HitDemoDriver::Interval)
        .Field("ReviveDelay", &HitDemoDriver::ReviveDelay)
        .Field("HitOffset", &HitDemoDriver::HitOffset)
        .Field("HitDirection", &HitDemoDriver::HitDirection);
}

ENGINE_REGISTER_TYPE(Game::Tools::HitDemoDriver);

} // namespace Game::Tools
