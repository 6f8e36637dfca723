#include "tests/src/combat/CombatTestWorld.h"

using Game::Faction;
using Game::Relations;

namespace {

class FactionsManagerTest : public combat_testing::CombatTestWorld {};

// The table's player standings: Gang -10, Mafia 10; NPC pairs: Civilian-Police and Gang-Mafia friends,
// Gang-Police hostile.
TEST_F(FactionsManagerTest, OneSymmetricFriendOrFoeRule)
{
    const struct {
        Faction a;
        Faction b;
        Relations expected;
    } cases[] = {
        {Faction::Police, Faction::Police, Relations::Friendly},   {Faction::NoneFaction, Faction::Player, Relations::Neutral},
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

TEST_F(FactionsManagerTest, ForgivingThePoliceAlsoForgivesItsFriendsOnly)
{
    factions->ChangePlayerRelations(Faction::Police, Relations::Hostile);
    factions->ChangePlayerRelations(Faction::Civilian, Relations::Hostile);
    factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Police), Relations::Neutral);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Civilian), Relations::Neutral);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Gang), Relations::Hostile) << "a foe of the police stays a foe";
    factions->ChangeFriendlyFactionsRelation(Faction::Mafia, Relations::Friendly);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Gang), Relations::Friendly);
}

TEST(PlayerRelationsTest, BothThresholdsAreInclusive)
{
    const struct {
        float value;
        Relations expected;
    } cases[] = {{-10.0f, Relations::Hostile}, {10.0f, Relations::Friendly}, {-9.5f, Relations::Neutral}, {0.0f, Relations::Neutral}};
    for (const auto& c : cases)
        EXPECT_EQ((Game::Factions::PlayerRelations{Faction::Gang, c.value}.CurrentRelations()), c.expected) << c.value;
}

} // namespace

namespace {

// The shipped table: the police protect civilians and the military, and no pair is listed twice.
TEST(RelationTableContentTest, TheShippedTableLoadsWithThePoliceFriends)
{
    engine::Runtime runtime;
    engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
    engine::LogCapture log;
    auto* table = engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(table->GetNpcRelations(Faction::Police, Faction::Civilian), Relations::Friendly);
    EXPECT_EQ(table->GetNpcRelations(Faction::Military, Faction::Police), Relations::Friendly);
    for (std::size_t i = 0; i < table->m_DefaultNPCRelations.size(); ++i)
        for (std::size_t j = i + 1; j < table->m_DefaultNPCRelations.size(); ++j) {
            const auto& a = table->m_DefaultNPCRelations[i];
            const auto& b = table->m_DefaultNPCRelations[j];
            EXPECT_FALSE((a.FirstFaction == b.FirstFaction && a.SecondFaction == b.SecondFaction) ||
                         (a.FirstFaction == b.SecondFaction && a.SecondFaction == b.FirstFaction))
                << i << " " << j;
        }
    engine::Paths::SetDataDirectory({});
}

} // namespace
