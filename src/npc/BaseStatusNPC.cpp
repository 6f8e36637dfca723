/*
 * Turns hits, impacts and throws into damage, alarms and death for an NPC. A collision is weighted
 * and, if strong enough, goes through OnHit() and then OnCollisionSpecific(). Throws have no
 * collision to read, so a slow tick compares how far the body moved with the steps reported to
 * MovedItself() and calls OnCollisionSpecific() with null. OnDie() drops the pickups and gives the
 * NPC back to the pool.
 */
#include "src/npc/BaseStatusNPC.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "src/character/IEntityRegistry.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/GameManager.h"
#include "src/core/PoolManager.h"
#include "src/progress/PickUpManager.h"
#include "src/progress/StatsManager.h"
#include "src/vehicles/Transformer.h"
#include "src/vehicles/VehicleStatus.h"

#include <cmath>
#include <stdexcept>

namespace Game::NPC {

namespace {
// Struck from behind: the body's forward and the impact direction agree by more than this.
constexpr float FromBehindDot = 0.2f;
// A pickup chance stat counts out of this.
constexpr float PickupChanceScale = 50.0f;
} // namespace

void BaseStatusNPC::Awake()
{
    HitEntity::Awake();
    // The number is static and shared by every status; a negative value means it has still to be
    // looked up.
    if (bigDynamicLayerNumber < 0)
        bigDynamicLayerNumber = engine::Layers::NameToLayer("BigDynamic");
    isTransformer = GetComponent<Vehicle::Transformer>() != nullptr;
    lastPosition = transform().Position();
}

void BaseStatusNPC::Init() { Initialization(true, true); }

void BaseStatusNPC::OnStatusAlarm(Character::HitEntity* disturber)
{
    if (NPC::BaseNPC* npc = BaseNPC.Get())
        npc->OnAlarm(disturber);
}

void BaseStatusNPC::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                          const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction)
{
    // A hit without an owner, such as a crash into something that is no vehicle, raises no alarm.
    if (owner)
        if (Character::IEntityRegistry* registry = Character::IEntityRegistry::Find())
            registry->OverallAlarm(owner, this, transform().Position(), AlarmShoutRange);
    Character::HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnDie()
{
    // A second call would drop the pickups again and return the NPC to the pool twice.
    if (IsDead())
        return;
    Character::HitEntity::OnDie();
    // The drops are placed around the body, so they come before the pool takes it back.
    DropPickup();
    if (GlobalComponent::PoolManager::InstanceExists()) {
        NPC::BaseNPC* npc = BaseNPC.Get();
        GlobalComponent::PoolManager::Instance().ReturnToPool(npc ? &npc->gameObject() : &gameObject());
    }
}

void BaseStatusNPC::OnCollisionSpecific(const engine::Collision*) {}

void BaseStatusNPC::DropPickup()
{
    if (!PickUpManager::InstanceExists())
        return;
    const engine::Transform& t = transform();
    const engine::Vector3 position = t.Position();
    const float healthChance = StatsManager::GetPlayerStat(StatsList::HealthPickupChance);
    const float armorChance = StatsManager::GetPlayerStat(StatsList::BodyArmorPickupChance);
    // A stat of 10 gives 10 / 50 = 0.2, so the roll must exceed 0.8, about one death in five; a
    // stat of 0 needs more than 1 and drops nothing.
    const bool healthPack = engine::Random::value() > 1.0f - healthChance / PickupChanceScale;
    const bool bodyArmor = engine::Random::value() > 1.0f - armorChance / PickupChanceScale;
    const Character::HitEntity* hero = Character::PlayerInteractionsManager::Player();
    // With a maximum of 200 the hero is low at 50 or less; without a hero nobody is low.
    const bool heroLow = hero && hero->Health.Current <= MinPlayerHealthProcentForHealthPack * hero->Health.Max;
    const Managers::GameManager* game = Managers::GameManager::Instance();
    const bool transformersGame = game && game->IsTransformersGame;
    // A scene without a pickup template says so, but the death goes on.
    try {
        PickUpManager& pickups = PickUpManager::Instance();
        // A low hero gets the two rolls but neither money nor energy. Otherwise a transformers
        // game skips the rolls and gives only a transformer's energy, and other games give the
        // rolls and money.
        const bool rolls = heroLow || !transformersGame;
        if (rolls && healthPack)
            pickups.GenerateHealthPackOnPoint(position + t.Forward(), PickUpManager::HealthPackType::Large);
        if (rolls && bodyArmor)
            pickups.GenerateBodyArmorOnPoint(position - t.Forward());
        if (heroLow)
            return;
        if (transformersGame) {
            if (isTransformer)
                pickups.GenerateEnergyOnPoint(position + t.Right());
            return;
        }
        pickups.GenerateMoneyOnPoint(position + t.Right());
    } catch (const std::runtime_error& error) {
        engine::Log::Error(Describe() + ": " + error.what());
    }
}

void BaseStatusNPC::MovedItself(const engine::Vector3& step)
{
    ownMove.x += step.x;
    ownMove.z += step.z;
}

void BaseStatusNPC::OnEnable()
{
    checkSpeedTimer = CheckSpeedTime;
    // Starts the measure from where the NPC stands now; otherwise the first check would count the
    // way from its last place.
    lastPosition = transform().Position();
    ownMove = engine::Vector3::Zero();
}

void BaseStatusNPC::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

void BaseStatusNPC::CheckSpeed()
{
    const engine::Vector3 position = transform().Position();
    const float deltaTime = slowUpdateProc.DeltaTime();
    // Height is left out, so a plain fall is no throw. Over one second, 9 units sprinted and
    // reported leave 0, while 9 units with no steps reported give a speed of 9, above the limit of
    // 8.
    const engine::Vector3 carried{position.x - lastPosition.x - ownMove.x, 0.0f, position.z - lastPosition.z - ownMove.z};
    const float speed = deltaTime > 0.0f ? carried.Magnitude() / deltaTime : 0.0f;
    // Renewed before the timer's early return, so the first check that counts covers one period
    // and not the whole wait.
    lastPosition = position;
    ownMove = engine::Vector3::Zero();
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= deltaTime;
        return;
    }
    if (speed > MinVelocityToFall)
        OnCollisionSpecific(nullptr);
}

void BaseStatusNPC::OnCollisionEnter(const engine::Collision& collision)
{
    if (collision.contacts.empty())
        return;
    const engine::ContactPoint& contact = collision.contacts[0];
    // Only the speed along the first contact's normal counts, so a graze weighs little. A closing
    // speed of 4 stays under the threshold of 10, but from a BigDynamic object it becomes 12 and
    // knocks; a strike from behind doubles it again.
    float f = engine::Vector3::Dot(collision.relativeVelocity, contact.normal);
    if (collision.collider && collision.collider->gameObject().Layer() == bigDynamicLayerNumber)
        f *= OnBigDynamicCollisionForceCounter;
    if (engine::Vector3::Dot(transform().Forward(), collision.relativeVelocity.Normalized()) > FromBehindDot)
        f *= OnBackCollisionRelativeForceCouter;
    if (std::abs(f) < OnCollisionKnockingTreshold)
        return;
    Character::HitEntity* driver = nullptr;
    // The vehicle is looked for up the parents, as the collider hit may be a part of it. Its
    // driver becomes the owner of the hit and so the one the alarm is raised against.
    if (collision.collider)
        if (auto* vehicle = collision.collider->gameObject().GetComponentInParent<Vehicle::VehicleStatus>())
            driver = vehicle->GetVehicleDriver();
    // An impact hurts by its strength whichever way the contact normal points: no impact heals.
    OnHit(Character::DamageType::Collision, driver, std::abs(f), contact.point, contact.normal.Normalized(), 0.0f);
    OnCollisionSpecific(&collision);
}

void BaseStatusNPC::Declare(engine::Declaration<BaseStatusNPC>& d)
{
    d.Inherit<Character::HitEntity>().Field("BaseNPC", &BaseStatusNPC::BaseNPC);
}

ENGINE_REGISTER_TYPE(Game::NPC::BaseStatusNPC);

} // namespace Game::NPC
