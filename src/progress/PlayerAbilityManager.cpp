/*
 * Keeps the equipped abilities in two static slot arrays and mirrors them as item ids in the
 * current loadout. An ability's IsActive picks its array, so a slot number means something only
 * together with an ability. Edits change a slot first, then copy both arrays into the loadout and
 * store it. Loading runs the other way, from the loadout's ids through the item catalogue, so the
 * loadout has to be in place before it. It only fills the slots; enabling what they hold is a
 * separate step.
 */
#include "src/progress/PlayerAbilityManager.h"

#include "src/progress/GameItemSkins.h"
#include "src/progress/ItemsManager.h"
#include "src/progress/PlayerStoreProfile.h"

#include <algorithm>
#include <span>

namespace Game {

namespace {
std::span<engine::Ref<GameItemAbility>> SlotsOf(const GameItemAbility& ability)
{
    if (ability.IsActive)
        return PlayerAbilityManager::ActiveAbilities;
    return PlayerAbilityManager::PasiveAbilities;
}

// Id 0 stands for an empty slot. A short list leaves the remaining slots empty and surplus ids are
// ignored: {7} over three slots gives one lookup and two empty slots.
void Load(std::span<engine::Ref<GameItemAbility>> slots, const std::vector<int>& ids, ItemsManager* catalogue)
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int id = i < ids.size() ? ids[i] : 0;
        slots[i] = id != 0 && catalogue ? dynamic_cast<GameItemAbility*>(catalogue->GetItem(id)) : nullptr;
    }
}

void Save(std::span<const engine::Ref<GameItemAbility>> slots, std::vector<int>& ids)
{
    // One entry per slot, 0 for an empty one, so a position in the list is the slot number that
    // Load reads back.
    ids.assign(slots.size(), 0);
    for (std::size_t i = 0; i < slots.size(); ++i)
        ids[i] = slots[i] ? slots[i]->ID : 0;
}
} // namespace

void PlayerAbilityManager::AddAbility(GameItemAbility& ability, int slotNumber)
{
    const std::span<engine::Ref<GameItemAbility>> slots = SlotsOf(ability);
    if (slotNumber < 0 || static_cast<std::size_t>(slotNumber) >= slots.size())
        return;
    engine::Ref<GameItemAbility>& slot = slots[static_cast<std::size_t>(slotNumber)];
    // Disabling comes before enabling, so an ability put again into its own slot ends up enabled.
    if (slot)
        slot->Disable();
    slot = &ability;
    ability.Enable();
    SaveAbilities();
}

void PlayerAbilityManager::RemoveAbility(GameItemAbility& ability)
{
    if (const int index = GetSlotIndex(ability); index >= 0) {
        // The slot is emptied first, so it no longer lists the ability while Disable runs.
        SlotsOf(ability)[static_cast<std::size_t>(index)] = nullptr;
        ability.Disable();
    }
    SaveAbilities();
}

bool PlayerAbilityManager::SkinCanBeRemoved(const GameItemSkin& skin, const GameItemAbility& ability)
{
    // The ability being taken off does not count, though it may still sit in its slot; one other
    // ability in either array with the same skin is enough to keep the skin.
    const auto carries = [&](const engine::Ref<GameItemAbility>& other) {
        return other && other.Get() != &ability &&
               std::any_of(other->RelatedSkins.begin(), other->RelatedSkins.end(),
                           [&](const engine::Ref<GameItemSkin>& each) { return each.Get() == &skin; });
    };
    return std::none_of(ActiveAbilities.begin(), ActiveAbilities.end(), carries) &&
           std::none_of(PasiveAbilities.begin(), PasiveAbilities.end(), carries);
}

int PlayerAbilityManager::GetSlotIndex(const GameItemAbility& ability)
{
    const std::span<engine::Ref<GameItemAbility>> slots = SlotsOf(ability);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && slots[i]->ID == ability.ID)
            return static_cast<int>(i);
    return -1;
}

int PlayerAbilityManager::FreeSlotFor(const GameItemAbility& ability)
{
    const std::span<engine::Ref<GameItemAbility>> slots = SlotsOf(ability);
    const auto empty = std::find(slots.begin(), slots.end(), nullptr);
    // A full array also gives 0, so passing the result to AddAbility then replaces the ability in
    // the first slot.
    return empty == slots.end() ? 0 : static_cast<int>(empty - slots.begin());
}

void PlayerAbilityManager::SaveAbilities()
{
    Shop::Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    Save(ActiveAbilities, loadout.ActiveSuperpowers);
    Save(PasiveAbilities, loadout.PasiveSuperpowers);
    PlayerStoreProfile::SaveLoadout();
}

void PlayerAbilityManager::LoadAbilities()
{
    ItemsManager* catalogue = ItemsManager::Instance();
    const Shop::Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    Load(ActiveAbilities, loadout.ActiveSuperpowers, catalogue);
    Load(PasiveAbilities, loadout.PasiveSuperpowers, catalogue);
}

void PlayerAbilityManager::EnableEbilities()
{
    for (const engine::Ref<GameItemAbility>& ability : ActiveAbilities)
        if (ability)
            ability->Enable();
    for (const engine::Ref<GameItemAbility>& ability : PasiveAbilities)
        if (ability)
            ability->Enable();
}

} // namespace Game
