#include "tests/src/combat/CombatTestWorld.h"

#include "engine/core/Log.h"
#include "src/core/BaseProfile.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/npc/BaseStatusNPC.h"

#include <cmath>
#include <optional>

namespace FactionsManagerTesting {
// Counts the relation changes it hears.
struct ChangeCounter : engine::Component {
    int heard = 0;
    void Hear() { ++heard; }
    static void Declare(engine::Declaration<ChangeCounter>& d) { d.Operation("Hear", &ChangeCounter::Hear); }
};
} // namespace FactionsManagerTesting

ENGINE_REGISTER_TYPE(FactionsManagerTesting::ChangeCounter);

using Game::BaseProfile;
using Game::Faction;
using Game::FactionsManager;
using Game::Relations;

namespace {

// The table's player standings: Gang -10, Civilian 0, Mafia 10; NPC pairs: Civilian-Police and Gang-Mafia
// friends, Gang-Police hostile.
class FactionsManagerTest : public combat_testing::CombatTestWorld {
protected:
    float Value(Faction faction) { return factions->GetPlayerRelationsValue(faction); }

    // A pooled civilian (a friend of the police) at `position`, set up as the pool sets it up.
    Game::NPC::BaseStatusNPC* Civilian(const engine::Vector3& position)
    {
        return pool->GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Npc/Talker"), position)
            ->GetComponent<Game::NPC::BaseStatusNPC>();
    }

    // Steps whole seconds of physics and returns the police standing after each.
    std::vector<float> PoliceEachSecond(int seconds)
    {
        std::vector<float> values;
        for (int s = 0; s < seconds; ++s) {
            Frames(50);
            values.push_back(Value(Faction::Police));
        }
        return values;
    }
};

TEST_F(FactionsManagerTest, OneSymmetricFriendOrFoeRule)
{
    const struct {
        Faction a;
        Faction b;
        Relations expected;
    } cases[] = {
        {Faction::Police, Faction::Police, Relations::Friendly},   {Faction::NoneFaction, Faction::Player, Relations::Neutral},
        {Faction::Player, Faction::NoneFaction, Relations::Neutral}, {Faction::Player, Faction::Player, Relations::Friendly},
        {Faction::Player, Faction::Gang, Relations::Hostile},      {Faction::Player, Faction::Mafia, Relations::Friendly},
        {Faction::Player, Faction::Yakuza, Relations::Neutral},    {Faction::Police, Faction::Civilian, Relations::Friendly},
        {Faction::Gang, Faction::Police, Relations::Hostile},      {Faction::Military, Faction::Rednecks, Relations::Neutral},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.a)) + " " + std::string(engine::EnumName(c.b)));
        EXPECT_EQ(factions->GetRelations(c.a, c.b), c.expected);
        EXPECT_EQ(factions->GetRelations(c.b, c.a), c.expected);
    }
}

// The thresholds are inclusive; a delta moves the raw value, which reads normalized in tenths.
TEST_F(FactionsManagerTest, TheStandingReadsHostileAndFriendlyAtExactlyTen)
{
    const struct {
        float value;
        Relations expected;
    } cases[] = {{-10.0f, Relations::Hostile}, {10.0f, Relations::Friendly}, {-9.5f, Relations::Neutral},
                 {9.99f, Relations::Neutral}, {-25.0f, Relations::Hostile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        factions->ChangePlayerRelations(Faction::Yakuza, Relations::Neutral);
        factions->ChangePlayerRelations(Faction::Yakuza, c.value);
        EXPECT_FLOAT_EQ(Value(Faction::Yakuza), c.value);
        EXPECT_FLOAT_EQ(factions->GetPlayerRelationNormalized(Faction::Yakuza), c.value / 10.0f);
        EXPECT_EQ(factions->GetRelations(Faction::Player, Faction::Yakuza), c.expected);
        EXPECT_EQ(factions->GetRelations(Faction::Yakuza, Faction::Player), c.expected);
    }
}

TEST_F(FactionsManagerTest, ForgivingThePoliceAlsoForgivesItsFriendsOnly)
{
    factions->ChangePlayerRelations(Faction::Police, Relations::Hostile);
    factions->ChangePlayerRelations(Faction::Civilian, Relations::Hostile);
    factions->ResetPoliceRelations();
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Police), Relations::Neutral);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Civilian), Relations::Neutral);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Gang), Relations::Hostile) << "a foe of the police stays a foe";
    factions->ChangeFriendlyFactionsRelation(Faction::Mafia, Relations::Friendly);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Gang), Relations::Friendly);
    factions->ChangeFriendlyFactionsRelation(Faction::Mafia, -4.0f);
    EXPECT_FLOAT_EQ(Value(Faction::Gang), 6.0f);
    EXPECT_FLOAT_EQ(Value(Faction::Mafia), 10.0f) << "the root itself is no friend of its own";
}

// Every change of a standing raises the change event once, friends' changes included; without the event the
// changes are made all the same.
TEST_F(FactionsManagerTest, EveryChangeOfAStandingRaisesTheChangeEvent)
{
    factions->CommitedACrime();
    EXPECT_FLOAT_EQ(Value(Faction::Police), -1.0f);

    engine::GameObject* object = engine::GameObject::Create("RelationsDisplay");
    object->SetActive(false);
    auto* counter = object->AddComponent<FactionsManagerTesting::ChangeCounter>();
    auto* listener = object->AddComponent<Game::Events::GameEventListener>();
    listener->Event = engine::Resources::Load<Game::Events::GameEvent>("Config/TestGameEvent");
    listener->Response.AddCall(*counter, "Hear");
    object->SetActive(true);
    factions->m_RelationChangeEvent = listener->Event;

    factions->CommitedACrime();
    EXPECT_EQ(counter->heard, 2) << "the police and its friend the civilians";
    factions->ChangePlayerRelations(Faction::Gang, Relations::Friendly);
    factions->ChangePlayerRelations(Faction::Gang, 1.5f);
    EXPECT_EQ(counter->heard, 4);
    factions->ResetPoliceRelations();
    EXPECT_EQ(counter->heard, 6);
}

// However often the same civilian is hit, he is one crime per life; back from the pool he counts again. A
// gang member, whom the police do not protect, is no crime at all.
TEST_F(FactionsManagerTest, EachProtectedVictimIsOneCrimePerLife)
{
    Game::NPC::BaseStatusNPC* civilian = Civilian({3, 0, 0});
    for (int hit = 0; hit < 10; ++hit)
        factions->PlayerAttackHuman(civilian);
    EXPECT_FLOAT_EQ(Value(Faction::Police), -1.0f);
    EXPECT_FLOAT_EQ(Value(Faction::Civilian), -1.0f) << "the police's friends take the crime too";

    pool->ReturnToPool(&civilian->gameObject());
    Game::NPC::BaseStatusNPC* again = Civilian({3, 0, 0});
    ASSERT_EQ(again, civilian);
    factions->PlayerAttackHuman(again);
    factions->PlayerAttackHuman(again);
    EXPECT_FLOAT_EQ(Value(Faction::Police), -2.0f);

    Game::Character::HitEntity* gangster = Spawn<Game::Character::HitEntity>("Gangster", Faction::Gang, {4, 0, 0});
    factions->PlayerAttackHuman(gangster);
    factions->PlayerAttackHuman(nullptr);
    EXPECT_FLOAT_EQ(Value(Faction::Police), -2.0f);
}

// The police stay angry 20 s after the last crime, then calm by 0.5 a second until no longer negative: from
// -6, twelve steps.
TEST_F(FactionsManagerTest, ThePoliceCalmDownTwentySecondsAfterTheLastCrime)
{
    factions->ChangePlayerRelations(Faction::Police, -5.0f);
    Frames(1);
    factions->CommitedACrime();
    ASSERT_FLOAT_EQ(Value(Faction::Police), -6.0f);
    const std::vector<float> values = PoliceEachSecond(40);
    for (int s = 0; s < 19; ++s)
        EXPECT_FLOAT_EQ(values[s], -6.0f) << "second " << s + 1;
    int steps = 0;
    for (std::size_t s = 1; s < values.size(); ++s)
        if (values[s] != values[s - 1]) {
            EXPECT_FLOAT_EQ(values[s] - values[s - 1], 0.5f) << "second " << s + 1;
            ++steps;
        }
    EXPECT_EQ(steps, 12);
    EXPECT_FLOAT_EQ(values.back(), 0.0f);
    EXPECT_FLOAT_EQ(Value(Faction::Civilian), 5.0f) << "the police's friends rise with it, from the crime's -1";
}

// At -10 a crime changes nothing but restarts the twenty seconds.
TEST_F(FactionsManagerTest, ACrimeWhileHostileOnlyDelaysTheCalming)
{
    factions->ChangePlayerRelations(Faction::Police, Relations::Hostile);
    Frames(1);
    factions->CommitedACrime();
    PoliceEachSecond(15);
    factions->CommitedACrime();
    EXPECT_FLOAT_EQ(Value(Faction::Police), -10.0f);
    const std::vector<float> values = PoliceEachSecond(22);
    EXPECT_FLOAT_EQ(values[18], -10.0f) << "calmed on the first crime's clock";
    EXPECT_GT(values[21], -10.0f) << "calming twenty seconds after the second crime";
}

// Only the quest rewards save; the police and civilians never reach the profile and never come back from it.
TEST_F(FactionsManagerTest, ThePoliceAndCiviliansAreNeverSavedNorLoaded)
{
    factions->ChangePlayerRelations(Faction::Police, -4.0f);
    factions->ChangePlayerRelations(Faction::Civilian, -3.0f);
    factions->ChangePlayerRelations(Faction::Gang, 3.0f);
    factions->SavePlayerRelations();
    const auto saved = BaseProfile::ResolveArray<int>(FactionsManager::PlayerRelationsFactionsArrayName);
    const auto values = BaseProfile::ResolveArray<float>(FactionsManager::PlayerRelationsValuesArrayName);
    ASSERT_TRUE(saved && values);
    EXPECT_EQ(*saved, (std::vector<int>{static_cast<int>(Faction::Gang), static_cast<int>(Faction::Mafia)}));
    EXPECT_EQ(*values, (std::vector<float>{-7.0f, 10.0f}));

    BaseProfile::StoreArray(std::vector<int>{static_cast<int>(Faction::Police), static_cast<int>(Faction::Civilian),
                                             static_cast<int>(Faction::Yakuza)},
                            FactionsManager::PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(std::vector<float>{-8.0f, -8.0f, -8.0f}, FactionsManager::PlayerRelationsValuesArrayName);
    factions->LoadPlayerRelations();
    EXPECT_FLOAT_EQ(Value(Faction::Police), 0.0f);
    EXPECT_FLOAT_EQ(Value(Faction::Civilian), 0.0f);
    EXPECT_FLOAT_EQ(Value(Faction::Yakuza), -8.0f);
    EXPECT_FLOAT_EQ(Value(Faction::Gang), -10.0f) << "a load starts from the defaults";
}

// Saved values shorter than the factions load the pairs that have both and report the rest; a number that is
// no faction is skipped with a line; no saved factions leave the standings as they are.
TEST_F(FactionsManagerTest, ABrokenSaveLoadsWhatItCanAndSaysWhatItSkipped)
{
    factions->ChangePlayerRelations(Faction::Mafia, -2.0f);
    factions->LoadPlayerRelations();
    EXPECT_FLOAT_EQ(Value(Faction::Mafia), 8.0f) << "nothing saved, nothing loaded";

    BaseProfile::StoreArray(std::vector<int>{42, static_cast<int>(Faction::Gang), static_cast<int>(Faction::Yakuza)},
                            FactionsManager::PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(std::vector<float>{1.0f, 4.0f}, FactionsManager::PlayerRelationsValuesArrayName);
    engine::LogCapture log;
    factions->LoadPlayerRelations();
    EXPECT_FLOAT_EQ(Value(Faction::Gang), 4.0f);
    EXPECT_FLOAT_EQ(Value(Faction::Yakuza), 0.0f);
    EXPECT_FLOAT_EQ(Value(Faction::Mafia), 10.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

// A scene starts from the saved standings without a wanted level; the new-game reset takes the saved arrays
// and puts the standings in memory back to the defaults.
TEST_F(FactionsManagerTest, ASceneStartsWithoutAWantedLevelAndANewGameFromTheDefaults)
{
    factions->ChangePlayerRelations(Faction::Gang, 5.0f);
    factions->SavePlayerRelations();
    factions->ChangePlayerRelations(Faction::Police, -8.0f);
    factions->ChangePlayerRelations(Faction::Civilian, -8.0f);

    engine::GameObject* next = engine::GameObject::Create("NextScene");
    next->SetActive(false);
    auto* started = next->AddComponent<FactionsManager>();
    started->m_RelationManager = factions->m_RelationManager;
    next->SetActive(true);
    EXPECT_EQ(&FactionsManager::Instance(), started);
    EXPECT_FLOAT_EQ(started->GetPlayerRelationsValue(Faction::Police), 0.0f);
    EXPECT_FLOAT_EQ(started->GetPlayerRelationsValue(Faction::Civilian), 0.0f);
    EXPECT_FLOAT_EQ(started->GetPlayerRelationsValue(Faction::Gang), -5.0f);

    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_FALSE(BaseProfile::ResolveArray<int>(FactionsManager::PlayerRelationsFactionsArrayName));
    EXPECT_FLOAT_EQ(started->GetPlayerRelationsValue(Faction::Gang), -10.0f);
    EXPECT_FLOAT_EQ(started->GetPlayerRelationsValue(Faction::Mafia), 10.0f);
}

TEST(FactionsManagerInstanceTest, WithoutAManagerTheAccessorThrows)
{
    engine::Runtime runtime;
    try {
        FactionsManager::Instance();
        FAIL() << "no manager, no instance";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "FactionsManager is not initialized");
    }
}

// A relation table loaded in a fresh runtime from a data directory, with what it logged.
struct TableLoad {
    TableLoad(const char* directory, const char* path)
    {
        engine::Paths::SetDataDirectory(directory);
        table = engine::Resources::Load<Game::Factions::RelationManager>(path);
    }
    ~TableLoad() { engine::Paths::SetDataDirectory({}); }

    engine::Runtime runtime;
    engine::LogCapture log;
    Game::Factions::RelationManager* table = nullptr;
};

// A pair listed again keeps the first entry; entries naming NoneFaction or Player as an NPC faction are left out;
// one line each.
TEST(RelationTableTest, EntriesTheRuleCannotUseAreSkippedWithALineEach)
{
    const TableLoad load(CITY_TEST_FIXTURES, "Config/BadRelations");
    Game::Factions::RelationManager* table = load.table;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(load.log.Count(engine::LogLevel::Warning), 5);
    EXPECT_EQ(table->CountNPCRelations(), 1);
    EXPECT_EQ(table->GetNpcRelations(Faction::Police, Faction::Civilian), Relations::Friendly);
    ASSERT_EQ(table->CountPlayerRelations(), 1);
    EXPECT_EQ(table->GetPlayerRelation(0).NpcFaction, Faction::Gang);
    EXPECT_EQ(table->GetNpcRelations(Faction::Yakuza, Faction::Mafia), Relations::Neutral);
    EXPECT_EQ(table->CountNPCRelations(), 2) << "an unlisted pair joins as Neutral";
}

// The shipped table: the police protect civilians and the military, and no pair is listed twice.
TEST(RelationTableContentTest, TheShippedTableLoadsWithThePoliceFriends)
{
    const TableLoad load(CITY_ASSETS_DIR, "Config/RelationManager");
    Game::Factions::RelationManager* table = load.table;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(load.log.Entries().size(), 0u);
    EXPECT_EQ(table->GetNpcRelations(Faction::Police, Faction::Civilian), Relations::Friendly);
    EXPECT_EQ(table->GetNpcRelations(Faction::Military, Faction::Police), Relations::Friendly);
    EXPECT_EQ(table->GetPlayerRelations(Faction::Gang).CurrentRelations(), Relations::Hostile);
    EXPECT_TRUE(table->IsIgnoredToSave(Faction::Police));
    EXPECT_TRUE(table->IsIgnoredToSave(Faction::Civilian));
}

} // namespace
