/*
 * Runs three kinds of combat task: gathering dropped items, killing a number of victims and
 * reaching a kill combo. TaskStart hooks a task up to its source, the handlers count towards the
 * goal, and reaching it moves the quest to NextTask. The item task is fed by the hub's events,
 * while the other two subscribe to the kill and combo providers themselves. Finished and Cancel
 * undo what TaskStart set up, so one of them has to run before the same task is started again.
 */
#include "src/quests/CombatTasks.h"

#include "engine/math/Random.h"
#include "src/core/PlayerPresence.h"
#include "src/core/PlayerRelations.h"
#include "src/core/PoolManager.h"
#include "src/progress/GameItemWeapon.h"
#include "src/progress/IHeroEquipment.h"
#include "src/progress/ItemsManager.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/IQuestDamageable.h"
#include "src/quests/IQuestNpc.h"
#include "src/quests/QuestPickUp.h"
#include "src/quests/Qwest.h"
#include "src/quests/QwestEnums.h"
#include "src/quests/SearchProcessing.h"

namespace Game::GlobalComponent::Qwest {

namespace {

// Null without an items manager and, through the cast, for an item that is not a weapon.
GameItemWeapon* WeaponItem(int id)
{
    ItemsManager* items = ItemsManager::Instance();
    return items ? dynamic_cast<GameItemWeapon*>(items->GetItem(id)) : nullptr;
}

// Null while another hero is in play, which makes LendWeapon and ReturnWeapon do nothing.
IWeaponLoadout* DefaultHeroWeapons()
{
    const IHeroEquipment* heroes = IHeroEquipment::Current();
    return heroes && heroes->DefaultHeroInPlay() ? heroes->DefaultWeaponLoadout() : nullptr;
}

} // namespace

// --- collecting ------------------------------------------------------------------------------------------

void CollectItemsTask::TaskStart()
{
    engine::GameObject* holder = SearchProcessing::CreateSearchObject("CollectItemsTask");
    // Both filters copy the value they compare instead of capturing this, so a search that
    // outlives the task reads none of its members.
    SearchProcessing::AddSearch(*holder, [type = PickupType](const engine::GameObject& go) {
        const QuestPickUp* pickup = go.GetComponent<QuestPickUp>();
        return pickup && pickup->PickupType == type;
    }, MarksCount, MarksTypePickUp);
    SearchProcessing::AddSearch(*holder, [faction = TargetFaction](const engine::GameObject& go) {
        const IQuestNpc* npc = go.GetComponent<IQuestNpc>();
        return npc && npc->QuestFaction() == faction;
    }, MarksCount, MarksTypeNPC);
    searchGo = holder;
    BaseTask::TaskStart();
    itemsCollected = 0;
}

void CollectItemsTask::Finished(bool onSucces)
{
    BaseTask::Finished(onSucces);
    SearchProcessing::Remove(searchGo);
}

void CollectItemsTask::Cancel()
{
    BaseTask::Cancel();
    SearchProcessing::Remove(searchGo);
}

void CollectItemsTask::NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, IQuestDamageable*,
                                      IQuestDamageable*)
{
    if (npcFaction != TargetFaction)
        return;
    GameEventManager& hub = GameEventManager::Instance();
    QuestPickUp* prefab = hub.PickUpTemplate(PickupType);
    if (!prefab)
        return;
    PoolManager& pool = PoolManager::Instance();
    QuestPickUp* pickup = pool.GetFromPool(*prefab);
    // The pickup goes back to the pool for reuse, so DeInit is hooked up here to run before that
    // return.
    pool.AddBeforeReturnEvent(pickup, [pickup](engine::GameObject&) { pickup->DeInit(); });
    pickup->transform().SetParent(&hub.transform());
    // PickedQwestItemEvent compares this link, so an item of the same type dropped for another
    // task does not count here.
    pickup->RelatedTask = this;
    const engine::Vector2 spread = engine::Random::insideUnitCircle();
    // The random point in the unit circle spreads the drop over the ground plane: (0.6, -0.3)
    // shifts it by 0.6 in x and -0.3 in z, while the height changes by QuestItemSpawnY.
    pickup->transform().SetPosition(position + engine::Vector3(spread.x, QuestPickUp::QuestItemSpawnY, spread.y));
}

void CollectItemsTask::PickedQwestItemEvent(const engine::Vector3&, QwestPickupType pickupType, BaseTask* relatedTask)
{
    if (relatedTask != this || pickupType != PickupType)
        return;
    // With a count of 3, the first two pickups give 1 and 2 and the third moves the quest on. The
    // test runs on a pickup, so a count of 0 still needs one.
    if (++itemsCollected >= InitialCountToCollect)
        CurrentQwest->MoveToTask(NextTask.lock().get());
}

void CollectItemsTask::PlayerDeadEvent(DethType)
{
    itemsCollected = 0;
    CurrentQwest->TaskFailed();
}

std::string CollectItemsTask::TaskStatus() const
{
    return TaskText + "\nItem collected " + std::to_string(itemsCollected) + "/" + std::to_string(InitialCountToCollect);
}

// --- massacre --------------------------------------------------------------------------------------------

void MassacreTask::TaskStart()
{
    // Only the default hero's weapons are lent and locked; another hero's kills count all the same.
    BaseTask::TaskStart();
    // The flag is raised after the base call, because BaseTask::TaskStart stays silent while it is
    // up and this task's own start dialog would be lost.
    GameEventManager::Instance().MassacreTaskActive = true;
    if (GameItemWeapon* weapon = WeaponItem(WeaponItemID))
        LendWeapon(*weapon);
    if (IPlayerKills* kills = IPlayerKills::Find()) {
        kills->PlayerKills().Add({this, &MassacreTask::OnPlayerKill});
        // Remembered so that Stop removes the handler only if it was added.
        listening = true;
    }
    engine::GameObject* holder = SearchProcessing::CreateSearchObject("MassacreTask");
    SearchProcessing::AddSearch(*holder, [](const engine::GameObject& go) { return go.GetComponent<IQuestDamageable>() != nullptr; },
                                MarksCount, MarksTypeNPC);
    searchGo = holder;
}

void MassacreTask::LendWeapon(GameItemWeapon& weapon)
{
    IWeaponLoadout* weapons = DefaultHeroWeapons();
    if (!weapons)
        return;
    const int slot = weapons->FirstSlotFor(weapon);
    if (slot < 0)
        return;
    // The id returned here is what ReturnWeapon looks up to restore the displaced weapon; a
    // lentSlot of 0 or more then marks a weapon on loan.
    defaultWeaponID = weapons->EquipWeapon(weapon, slot, true);
    lentSlot = slot;
    weapons->ChooseSlot(slot);
    weapons->LockWeponSet();
}

void MassacreTask::ReturnWeapon()
{
    IWeaponLoadout* weapons = DefaultHeroWeapons();
    if (!weapons || lentSlot < 0)
        return;
    // The set is unlocked before the slot is changed, mirroring LendWeapon, which locks it last.
    weapons->UnlockWeponSet();
    weapons->UnEquipWeapon(lentSlot);
    // If the stored id leads to no weapon, the slot is left empty.
    if (GameItemWeapon* displaced = WeaponItem(defaultWeaponID))
        weapons->EquipWeapon(*displaced, lentSlot, false);
    // Back to -1, so a second call does not unequip the weapon just restored.
    lentSlot = -1;
}

void MassacreTask::OnPlayerKill(IQuestDamageable* victim)
{
    // A null victim is counted, since only a victim known to be a vehicle is left out.
    if (victim && victim->IsVehicle())
        return;
    // Equality lets through just the kill that hits the count: with 50 required, a count of 49 or
    // 51 stops here.
    if (++currVictimsCount != RequiredVictimsCount)
        return;
    CurrentQwest->MoveToTask(NextTask.lock().get());
    // Changing the relation by its own negative cancels it: a value of -40 is changed by 40.
    if (IPlayerRelations* relations = IPlayerRelations::Current())
        relations->ChangePlayerRelations(Faction::Police, -relations->GetPlayerRelationsValue(Faction::Police));
    const IPlayerPosition* hero = IPlayerPosition::Current();
    if (IPlayerKills* kills = IPlayerKills::Find(); hero && kills)
        kills->ReturnAllLivingRagdollsAroundPoint(hero->GetPlayerPosition(), 100.0f);
}

void MassacreTask::Finished(bool onSucces)
{
    BaseTask::Finished(onSucces);
    Stop();
}

void MassacreTask::Cancel()
{
    BaseTask::Cancel();
    Stop();
}

void MassacreTask::Stop()
{
    // The hub can already be gone when a scene is torn down, and Instance would then throw.
    if (GameEventManager::InstanceExists())
        GameEventManager::Instance().MassacreTaskActive = false;
    ReturnWeapon();
    // The count is zeroed here and not in TaskStart, so a restart relies on this having run.
    currVictimsCount = 0;
    if (IPlayerKills* kills = IPlayerKills::Find(); listening && kills)
        kills->PlayerKills().Remove({this, &MassacreTask::OnPlayerKill});
    listening = false;
    SearchProcessing::Remove(searchGo);
}

std::string MassacreTask::TaskStatus() const
{
    return TaskText + "\nKilled  " + std::to_string(currVictimsCount) + "/" + std::to_string(RequiredVictimsCount);
}

// --- combo -----------------------------------------------------------------------------------------------

void ComboTask::TaskStart()
{
    BaseTask::TaskStart();
    maxComboAchieved = 0;
    IKillCombos* combos = IKillCombos::Find();
    if (!combos)
        return;
    comboManager = combos;
    // Kept apart from WeaponDependent so that Unsubscribe removes the handler from the event it
    // was added to, even if the setting has changed since.
    onWeaponEvent = WeaponDependent;
    (onWeaponEvent ? combos->WeaponCombos() : combos->OverallCombos()).Add({this, &ComboTask::CheckForComplite});
}

void ComboTask::CheckForComplite(const Combat::ComboInfo& combo)
{
    IKillCombos* combos = comboManager.Get();
    if (!combos)
        return;
    // A combo with another weapon leaves the best result as it is and switches the meter off. With
    // Any, or when the task does not depend on a weapon, no combo is turned away.
    if (WeaponDependent && RequiredWeapon != WeaponNameList::Any && combo.WeaponNameInList != RequiredWeapon) {
        combos->UpdateComboMeter(0, "", true);
        return;
    }
    combos->UpdateComboMeter(combo.ComboMultiplier, std::string(engine::EnumName(combo.WeaponNameInList)), false);
    if (combo.ComboMultiplier <= maxComboAchieved)
        return;
    // Taken before the best result is raised, so the goal is passed once: with 10 required, a step
    // from 8 to 11 moves the quest on, and a later 12 finds this false.
    const bool wasShort = maxComboAchieved < RequiredComboCount;
    maxComboAchieved = combo.ComboMultiplier;
    // A combo that jumps past the count still reaches it.
    if (wasShort && maxComboAchieved >= RequiredComboCount)
        CurrentQwest->MoveToTask(NextTask.lock().get());
}

void ComboTask::Finished(bool onSucces)
{
    BaseTask::Finished(onSucces);
    Unsubscribe();
}

void ComboTask::Cancel()
{
    BaseTask::Cancel();
    Unsubscribe();
}

void ComboTask::Unsubscribe()
{
    if (IKillCombos* combos = comboManager.Get()) {
        (onWeaponEvent ? combos->WeaponCombos() : combos->OverallCombos()).Remove({this, &ComboTask::CheckForComplite});
        combos->UpdateComboMeter(0, "", true);
    }
    // Cleared so that a late CheckForComplite returns at once and a second Unsubscribe does
    // nothing.
    comboManager = nullptr;
}

std::string ComboTask::TaskStatus() const
{
    return TaskText + "\nMax combo achieved with " + std::string(engine::EnumName(RequiredWeapon)) + ": X" +
           std::to_string(maxComboAchieved) + "/" + std::to_string(RequiredComboCount);
}

// --- document --------------------------------------------------------------------------------------------

void CollectItemsTask::Describe(Serialization::TypeDescriptor<CollectItemsTask>& d)
{
    // Only settings are described; the running count and the search object are left out, as
    // TaskStart sets them anew.
    d.Name("Game.GlobalComponent.Qwest.CollectItemsTask")
        .Base<BaseTask>()
        .Member("InitialCountToCollect", &CollectItemsTask::InitialCountToCollect)
        .Member("PickupType", &CollectItemsTask::PickupType)
        .Member("TargetFaction", &CollectItemsTask::TargetFaction)
        .Member("MarksCount", &CollectItemsTask::MarksCount)
        .Member("MarksTypeNPC", &CollectItemsTask::MarksTypeNPC)
        .Member("MarksTypePickUp", &CollectItemsTask::MarksTypePickUp);
}

void MassacreTask::Describe(Serialization::TypeDescriptor<MassacreTask>& d)
{
    // The victim count and the weapon loan are state of a running task and stay out of the
    // description.
    d.Name("Game.GlobalComponent.Qwest.MassacreTask")
        .Base<BaseTask>()
        .Member("WeaponItemID", &MassacreTask::WeaponItemID)
        .Member("RequiredVictimsCount", &MassacreTask::RequiredVictimsCount)
        .Member("OfferWeapon", &MassacreTask::OfferWeapon)
        .Member("MarksTypeNPC", &MassacreTask::MarksTypeNPC)
        .Member("MarksCount", &MassacreTask::MarksCount);
}

void ComboTask::Describe(Serialization::TypeDescriptor<ComboTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.ComboTask")
        .Base<BaseTask>()
        .Member("WeaponDependent", &ComboTask::WeaponDependent)
        .Member("RequiredWeapon", &ComboTask::RequiredWeapon)
        .Member("RequiredComboCount", &ComboTask::RequiredComboCount);
}

} // namespace Game::GlobalComponent::Qwest
