/*
 * Keeps the player's standings with factions and the relations between NPC factions in working
 * lists that start as copies of the default lists. Loading a table cleans its defaults, copies
 * them and adds the table to a shared list, which the new-game reset walks. Lookups go through
 * FindOrAdd, so asking about an unlisted faction or pair adds it. Position hints, indexed by
 * faction number, spare a repeated lookup the scan and are cleared when a list is refilled. Saving
 * writes the standings as two parallel arrays, and loading lays those over fresh defaults.
 */
#include "src/npc/RelationManager.h"

#include "engine/core/Log.h"
#include "src/core/PerRun.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Game::Factions {

namespace {

// The tables loaded in this run, for the new-game reset, which runs where no faction manager is.
std::vector<engine::Ref<RelationManager>>& LoadedTables()
{
    static PerRun<std::vector<engine::Ref<RelationManager>>> tables{{}};
    return tables.Get();
}

// NoneFaction and Player are no NPC side: the rule answers them before it reads a table.
bool IsNpcFaction(Faction faction) { return faction != Faction::NoneFaction && faction != Faction::Player; }

// Guards both the cast from a saved number to Faction and the indexing of the hint arrays; a cast
// alone would accept a number outside the range.
bool IsFactionNumber(int number)
{
    return number >= static_cast<int>(Faction::NoneFaction) && number <= static_cast<int>(Faction::BossMafia);
}

// Fresh copies of the defaults, in order; none without defaults.
template <typename List>
void CopyDefaults(const engine::Ref<List>& defaults, List& working)
{
    // Cleared before the defaults are looked at, so a missing default list leaves the working list
    // empty instead of keeping old entries.
    working.Clear();
    if (const List* from = defaults.Get())
        for (int i = 0; i < from->Count(); ++i)
            working.Add((*from)[i]);
}

// Keeps the entries `keep(entry, index)` accepts, in order; `keep` sees the list as it was.
template <typename List, typename Keep>
void KeepOnly(List& list, const Keep& keep)
{
    std::vector<std::remove_cvref_t<decltype(list[0])>> kept;
    for (int i = 0; i < list.Count(); ++i)
        if (keep(list[i], i))
            kept.push_back(list[i]);
    // Emptied only after the whole pass: the duplicate test in DropUnusableDefaults reads earlier
    // entries of this same list while it is being filtered.
    list.Clear();
    for (auto& entry : kept)
        list.Add(std::move(entry));
}

// Turns an unset list into a std::logic_error naming the asset's path and the field, so callers
// use the returned reference without a null test.
template <typename List>
List& Required(const engine::Ref<List>& list, const RelationManager& owner, const char* field)
{
    List* resolved = list.Get();
    if (!resolved)
        throw std::logic_error(owner.Path() + ": the relation table has no " + field);
    return *resolved;
}

// The index of the first entry that `matches` in the list, trying `hint` first; appends `added` when none does.
// The hint is set to the answer.
template <typename List, typename Matches, typename Entry>
auto& FindOrAdd(List& list, int* hint, const Matches& matches, const Entry& added)
{
    // The tests run left to right, so an entry is read only once the hint is known to lie inside
    // the list. A hint of 7 on a list of 4, or one whose entry no longer matches, falls through to
    // the scan.
    if (hint && *hint >= 0 && *hint < list.Count() && matches(list[*hint]))
        return list[*hint];
    int found = 0;
    while (found < list.Count() && !matches(list[found]))
        ++found;
    // After a failed scan `found` equals the old count, which is the index of the appended entry:
    // with 4 entries the new one is list[4].
    if (found == list.Count())
        list.Add(added);
    if (hint)
        *hint = found;
    return list[found];
}

} // namespace

Relations PlayerRelations::CurrentRelations() const
{
    if (RelationValue <= HostileRelationsTreshold)
        return Relations::Hostile;
    if (RelationValue >= FriendlyRelationsTreshold)
        return Relations::Friendly;
    return Relations::Neutral;
}

// Writes the threshold itself, which reads back as the same relation because CurrentRelations
// includes both limits. The standing then sits right on the edge: a Hostile one at -10 raised by 1
// becomes -9, which is Neutral.
void PlayerRelations::SetCurrentRelations(Relations relations)
{
    switch (relations) {
    case Relations::Friendly: RelationValue = FriendlyRelationsTreshold; break;
    case Relations::Neutral: RelationValue = 0.0f; break;
    case Relations::Hostile: RelationValue = HostileRelationsTreshold; break;
    }
}

void PlayerRelations::DeclareFields(engine::RecordFields<PlayerRelations>& f)
{
    f.Field("NpcFaction", &PlayerRelations::NpcFaction).Field("RelationValue", &PlayerRelations::RelationValue);
}

void NpcRelations::DeclareFields(engine::RecordFields<NpcRelations>& f)
{
    f.Field("FirstFaction", &NpcRelations::FirstFaction)
        .Field("SecondFaction", &NpcRelations::SecondFaction)
        .Field("TheirRelations", &NpcRelations::TheirRelations);
}

RelationManager::RelationManager() : ignoredFactionsToSave{Faction::Police, Faction::Civilian}
{
    // -1 fails the range test in FindOrAdd, so the first lookup of a faction or pair scans the
    // list.
    standingHints.fill(-1);
    pairHints.fill(-1);
}

PlayerRelationsList& RelationManager::WorkingPlayerRelations()
{
    return Required(m_PlayerRelationsListVariable, *this, "working player standings");
}

const PlayerRelationsList& RelationManager::WorkingPlayerRelations() const
{
    return Required(m_PlayerRelationsListVariable, *this, "working player standings");
}

NpcRelationsList& RelationManager::WorkingNpcRelations()
{
    return Required(m_NPCRelationsListVariable, *this, "working NPC table");
}

const NpcRelationsList& RelationManager::WorkingNpcRelations() const
{
    return Required(m_NPCRelationsListVariable, *this, "working NPC table");
}

int* RelationManager::StandingHint(Faction faction)
{
    const int number = static_cast<int>(faction);
    return IsFactionNumber(number) ? &standingHints[static_cast<std::size_t>(number)] : nullptr;
}

int* RelationManager::PairHint(Faction a, Faction b)
{
    const int first = static_cast<int>(a), second = static_cast<int>(b);
    if (!IsFactionNumber(first) || !IsFactionNumber(second))
        return nullptr;
    // The smaller number picks the row and the larger the column, so both orders share one slot:
    // (2, 5) and (5, 2) both give 2 * FactionCount + 5.
    return &pairHints[static_cast<std::size_t>(std::min(first, second) * FactionCount + std::max(first, second))];
}

// Returns the live entry, so writing through the reference changes the working list. Merely asking
// can make the list longer, and the added entry is then counted, and saved unless its faction is
// ignored.
PlayerRelations& RelationManager::GetPlayerRelations(Faction faction)
{
    return FindOrAdd(WorkingPlayerRelations(), StandingHint(faction),
                     [faction](const PlayerRelations& r) { return r.NpcFaction == faction; }, PlayerRelations{faction, 0.0f});
}

Relations RelationManager::GetNpcRelations(Faction a, Faction b)
{
    return FindOrAdd(WorkingNpcRelations(), PairHint(a, b), [a, b](const NpcRelations& r) { return r.IsPair(a, b); },
                     NpcRelations{a, b, Relations::Neutral})
        .TheirRelations;
}

int RelationManager::CountNPCRelations() const { return WorkingNpcRelations().Count(); }

const NpcRelations& RelationManager::GetNPCRelation(int index) const { return WorkingNpcRelations()[index]; }

int RelationManager::CountPlayerRelations() const { return WorkingPlayerRelations().Count(); }

const PlayerRelations& RelationManager::GetPlayerRelation(int index) const { return WorkingPlayerRelations()[index]; }

bool RelationManager::IsIgnoredToSave(Faction faction) const
{
    return std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), faction) != ignoredFactionsToSave.end();
}

// Both vectors grow together, so a value belongs to the faction at the same index;
// LoadPlayerRalationVariables relies on that pairing.
void RelationManager::SavePlayerRelations(std::vector<int>& factions, std::vector<float>& values) const
{
    const PlayerRelationsList& list = WorkingPlayerRelations();
    for (int i = 0; i < list.Count(); ++i) {
        if (IsIgnoredToSave(list[i].NpcFaction))
            continue;
        factions.push_back(static_cast<int>(list[i].NpcFaction));
        values.push_back(list[i].RelationValue);
    }
}

void RelationManager::LoadPlayerRalationVariables(std::span<const int> factions, std::span<const float> values)
{
    if (factions.empty())
        return;
    // Starting from the defaults gives a faction missing from the save its default value, not
    // whatever play had left in the working list.
    LoadDefaultPlayerRelationValues();
    if (values.size() < factions.size())
        engine::Log::Warning("{}: {} saved standings have no value and keep their defaults", Path(),
                             factions.size() - values.size());
    // Five factions with three values give a warning about 2 and a loop over the first 3. Surplus
    // values are ignored without a message.
    const std::size_t paired = std::min(factions.size(), values.size());
    for (std::size_t i = 0; i < paired; ++i) {
        if (!IsFactionNumber(factions[i])) {
            engine::Log::Warning("{}: saved standing {} names no faction ({}) and is skipped", Path(), i, factions[i]);
            continue;
        }
        const auto faction = static_cast<Faction>(factions[i]);
        // The ignored factions are tested here as well, so a save that does list them cannot
        // replace their defaults. A faction listed twice ends with the later value.
        if (!IsIgnoredToSave(faction))
            GetPlayerRelations(faction).RelationValue = values[i];
    }
}

void RelationManager::LoadDefaultPlayerRelationValues()
{
    CopyDefaults(m_DefaultPlayerRaltions, WorkingPlayerRelations());
    // The refill may have moved or removed entries, so the old positions are forgotten.
    standingHints.fill(-1);
}

void RelationManager::LoadDefaultNPCRelationValues()
{
    CopyDefaults(m_DefaultNPCRelations, WorkingNpcRelations());
    pairHints.fill(-1);
}

// Reaches the tables OnLoad has registered and passes over a reference that no longer resolves.
// The NPC relations are left as they are.
void RelationManager::LoadDefaultPlayerRelationsOfLoadedTables()
{
    for (const engine::Ref<RelationManager>& table : LoadedTables())
        if (RelationManager* loaded = table.Get())
            loaded->LoadDefaultPlayerRelationValues();
}

// Filters the default lists in place, so later resets copy the cleaned entries too. The logged
// index is the position before filtering.
void RelationManager::DropUnusableDefaults()
{
    if (PlayerRelationsList* standings = m_DefaultPlayerRaltions.Get())
        KeepOnly(*standings, [this](const PlayerRelations& entry, int i) {
            if (IsNpcFaction(entry.NpcFaction))
                return true;
            engine::Log::Warning("{}: the player's standing {} is with {}, not an NPC faction, and is skipped", Path(), i,
                                 engine::EnumName(entry.NpcFaction));
            return false;
        });
    if (NpcRelationsList* table = m_DefaultNPCRelations.Get())
        KeepOnly(*table, [this, table](const NpcRelations& entry, int i) {
            const std::string pair = std::string(engine::EnumName(entry.FirstFaction)) + " and " +
                                     std::string(engine::EnumName(entry.SecondFaction));
            if (!IsNpcFaction(entry.FirstFaction) || !IsNpcFaction(entry.SecondFaction)) {
                engine::Log::Warning("{}: NPC relation {} ({}) is not between NPC factions and is skipped", Path(), i, pair);
                return false;
            }
            // Looks at the entries before this one, in either order: a pair at 0 listed reversed
            // at 2 loses entry 2.
            for (int earlier = 0; earlier < i; ++earlier)
                if ((*table)[earlier].IsPair(entry.FirstFaction, entry.SecondFaction)) {
                    engine::Log::Warning("{}: NPC relation {} lists {} again; the first entry is kept", Path(), i, pair);
                    return false;
                }
            return true;
        });
}

void RelationManager::OnLoad()
{
    DropUnusableDefaults();
    // Without both working lists the copying below would throw through Required. Returning here
    // also leaves the table unregistered, so the new-game reset does not meet it.
    if (!m_PlayerRelationsListVariable || !m_NPCRelationsListVariable) {
        engine::Log::Error("{}: the relation table needs its working lists", Path());
        return;
    }
    LoadDefaultPlayerRelationValues();
    LoadDefaultNPCRelationValues();
    LoadedTables().emplace_back(this);
}

void RelationManager::Declare(engine::Declaration<RelationManager>& d)
{
    d.Field("m_DefaultPlayerRaltions", &RelationManager::m_DefaultPlayerRaltions)
        .Field("m_PlayerRelationsListVariable", &RelationManager::m_PlayerRelationsListVariable)
        .Field("m_DefaultNPCRelations", &RelationManager::m_DefaultNPCRelations)
        .Field("m_NPCRelationsListVariable", &RelationManager::m_NPCRelationsListVariable);
}

ENGINE_REGISTER_TYPE(Game::Factions::PlayerRelationsList);
ENGINE_REGISTER_TYPE(Game::Factions::NpcRelationsList);
ENGINE_REGISTER_TYPE(Game::Factions::RelationManager);

} // namespace Game::Factions
