#pragma once

#include "src/core/Faction.h"
#include "src/core/WeaponNameList.h"
#include "src/quests/BaseTask.h"
#include "src/quests/CombatFeeds.h"
#include "src/quests/QwestPickupType.h"

namespace Game {
class GameItemWeapon;
}

namespace Game::GlobalComponent::Qwest {

class SearchProcessing;

// Collect the quest items that members of a faction drop when they die, whoever kills them; dying starts the
// count again and goes back a step.
class CollectItemsTask : public BaseTask {
public:
    int InitialCountToCollect = 0;
    QwestPickupType PickupType = QwestPickupType::Phone;
    Faction TargetFaction = Faction::NoneFaction;
    int MarksCount = 0;
    std::string MarksTypeNPC;
    std::string MarksTypePickUp;

    void TaskStart() override;
    void Finished(bool onSucces) override;
    void Cancel() override;
    void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, IQuestDamageable* victim,
                        IQuestDamageable* killer) override;
    void PickedQwestItemEvent(const engine::Vector3& position, QwestPickupType pickupType, BaseTask* relatedTask) override;
    void PlayerDeadEvent(DethType) override;
    std::string TaskStatus() const override;

    int ItemsCollected() const { return itemsCollected; }
    const engine::GameObject* SearchObject() const { return searchGo.Get(); }

    static void Describe(Serialization::TypeDescriptor<CollectItemsTask>& d);

private:
    int itemsCollected = 0;
    engine::Ref<engine::GameObject> searchGo;
};

// Kill a number of people (vehicles do not count), with the default hero holding the given weapon locked in
// hand; the last kill clears the wanted level. Death does not fail it.
class MassacreTask : public BaseTask {
public:
    int WeaponItemID = 0;
    int RequiredVictimsCount = 50;
    bool OfferWeapon = false;
    std::string MarksTypeNPC;
    int MarksCount = 0;

    void TaskStart() override;
    void Finished(bool onSucces) override;
    void Cancel() override;
    std::string TaskStatus() const override;

    int VictimsCount() const { return currVictimsCount; }

    static void Describe(Serialization::TypeDescriptor<MassacreTask>& d);

private:
    void OnPlayerKill(IQuestDamageable* victim);
    // The weapon put in the default hero's hand for the task, and the one it displaced put back.
    void LendWeapon(GameItemWeapon& weapon);
    void ReturnWeapon();
    void Stop();

    int currVictimsCount = 0;
    int defaultWeaponID = 0;
    int lentSlot = -1;
    bool listening = false;
    engine::Ref<engine::GameObject> searchGo;
};

// Reach a kill combo, with one weapon (or any) or overall.
class ComboTask : public BaseTask {
public:
    bool WeaponDependent = true;
    WeaponNameList RequiredWeapon = WeaponNameList::Any;
    int RequiredComboCount = 10;

    void TaskStart() override;
    void Finished(bool onSucces) override;
    void Cancel() override;
    std::string TaskStatus() const override;

    void CheckForComplite(const Combat::ComboInfo& combo);

    static void Describe(Serialization::TypeDescriptor<ComboTask>& d);

private:
    void Unsubscribe();

    int maxComboAchieved = 0;
    // The manager whose event the task hears, and which of its two events.
    engine::Ref<IKillCombos> comboManager;
    bool onWeaponEvent = true;
};

} // namespace Game::GlobalComponent::Qwest
