#include "tests/src/combat/CombatTestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/combat/EntityManager.h"
#include "src/core/SectorManager.h"
#include "src/map/MetroManager.h"
#include "src/npc/BaseControllerNPC.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/TalkingObject.h"

using Game::Faction;
using Game::NPC::BaseControllerNPC;
using Game::NPC::BaseNPC;
using Game::NPC::PhraseType;
using Type = Game::NPC::BaseNPC::NPCControllerType;

namespace {

// The combat world with the city's sector grid (10 x 10 sectors of 100 around the origin) following a camera at
// the origin, the metro manager, and pooled NPCs made from the test templates: "Talker", a civilian coward with
// a quiet, a walking and a combat brain, and "Mute", a gang member with a walking brain only.
class BaseNPCTest : public combat_testing::CombatTestWorld {
protected:
    BaseNPCTest()
    {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        camera = &cameraObject->transform();
        engine::GameObject* grid = engine::GameObject::Create("Sectors");
        grid->SetActive(false);
        grid->AddComponent<Game::GlobalComponent::SectorManager>()->SectorUpdateTime = 0.0f;
        metro = grid->AddComponent<Game::MapStuff::MetroManager>();
        grid->SetActive(true);
        Frame();
    }

    BaseNPC* Take(const std::string& name, const engine::Vector3& at)
    {
        return pool->GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Npc/" + name), at)->GetComponent<BaseNPC>();
    }
    static bool Pooled(const BaseNPC* npc) { return !npc->gameObject().ActiveSelf(); }
    // The seconds, in physics steps of 0.02 s, until the NPC goes back to the pool; -1 within `limit`.
    float SecondsUntilPooled(const BaseNPC* npc, float limit = 4.0f)
    {
        for (float t = 0.0f; t < limit; t += 0.02f) {
            if (Pooled(npc))
                return t;
            Frame();
        }
        return -1.0f;
    }

    engine::Transform* camera = nullptr;
    Game::MapStuff::MetroManager* metro = nullptr;
};

TEST_F(BaseNPCTest, TakenFromThePoolTheNpcRunsItsQuietBrainParentedToIt)
{
    BaseNPC* npc = Take("Talker", {5, 0, 5});
    ASSERT_EQ(npc->CurrentControllerType(), Type::Simple);
    BaseControllerNPC* brain = npc->CurrentController();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->transform().Parent(), &npc->transform());
    EXPECT_EQ(brain->CurrentControlledNpc(), npc);
    EXPECT_TRUE(brain->IsInited());
    EXPECT_TRUE(Game::Combat::EntityManager::Instance().IsRegistered(npc->StatusNpc.Get())) << "the status is set up";

    pool->ReturnToPool(&npc->gameObject());
    EXPECT_EQ(npc->CurrentControllerType(), Type::None);
    EXPECT_EQ(npc->CurrentController(), nullptr);
    EXPECT_FALSE(brain->IsInited());
    EXPECT_NE(brain->transform().Parent(), &npc->transform()) << "the brain went back to its own pool";
}

// Switching to the brain in charge keeps it as it is; another type swaps the pooled brains.
TEST_F(BaseNPCTest, SwitchingBrainsSwapsPooledBrainsAndKeepsTheOneInCharge)
{
    BaseNPC* npc = Take("Talker", {5, 0, 5});
    BaseControllerNPC* quiet = npc->CurrentController();
    BaseControllerNPC* given = nullptr;
    npc->ChangeController(Type::Simple, given);
    EXPECT_EQ(given, quiet);
    EXPECT_TRUE(quiet->IsInited());

    npc->ChangeController(Type::Smart, given);
    ASSERT_NE(dynamic_cast<Game::NPC::SmartHumanoidController*>(given), nullptr);
    EXPECT_EQ(npc->CurrentController(), given);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Smart);
    EXPECT_FALSE(quiet->IsInited());
    EXPECT_FALSE(quiet->gameObject().ActiveSelf()) << "the quiet brain is back in its pool";

    npc->ChangeController(Type::Simple, given);
    EXPECT_EQ(given, quiet) << "the same pooled brain comes back";
    EXPECT_TRUE(quiet->IsInited());
}

// A type without a template keeps the brain in charge and says so once per NPC template; a template without its
// quiet brain is named once when first taken.
TEST_F(BaseNPCTest, AMissingBrainIsReportedOnceAndLeavesTheNpcAsItWas)
{
    BaseNPC* npc = Take("Talker", {5, 0, 5});
    BaseControllerNPC* quiet = npc->CurrentController();
    npc->ChangeController(Type::Pedestrian);
    BaseControllerNPC* walking = npc->CurrentController();
    engine::LogCapture log;
    npc->ChangeController(Type::None);
    EXPECT_EQ(npc->CurrentController(), walking);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Pedestrian);
    EXPECT_TRUE(walking->IsInited());
    BaseNPC* second = Take("Talker", {6, 0, 5});
    second->ChangeController(Type::None);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Controller type 'None' for NPC 'Talker(Clone)' not assigned!"));
    EXPECT_NE(quiet, nullptr);

    BaseNPC* mute = Take("Mute", {7, 0, 5});
    Take("Mute", {8, 0, 5});
    EXPECT_EQ(mute->CurrentControllerType(), Type::None);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("NPC template 'Mute' has no brain for its quiet type Simple"));
}

// An alarm from anyone but a friend switches the NPC to its combat brain.
TEST_F(BaseNPCTest, AnAlarmFromAFriendIsIgnored)
{
    const struct {
        const char* who;
        Faction disturber;
        Type brain;
    } cases[] = {{"a police officer", Faction::Police, Type::Simple},
                 {"another civilian", Faction::Civilian, Type::Simple},
                 {"the hero", Faction::Player, Type::Smart},
                 {"a gang member", Faction::Gang, Type::Smart}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        BaseNPC* npc = Take("Talker", {5, 0, 5});
        auto* disturber = Spawn<Game::Character::HitEntity>("Disturber", c.disturber, {6, 0, 5});
        npc->OnAlarm(disturber);
        EXPECT_EQ(npc->CurrentControllerType(), c.brain);
        npc->OnAlarm(nullptr);
        EXPECT_EQ(npc->CurrentControllerType(), c.brain);
        pool->ReturnToPool(&npc->gameObject());
    }
}

// Placed outside the active sectors, or while the hero rides the metro, an NPC goes back 1 s to 2 s later.
TEST_F(BaseNPCTest, OutOfTheActiveSectorsOrWithTheHeroInTheMetroTheNpcIsPooled)
{
    const struct {
        const char* where;
        engine::Vector3 at;
        bool inMetro;
    } cases[] = {{"two sectors away", {250, 0, 0}, false}, {"beside the hero in the metro", {5, 0, 5}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        metro->InMetro = c.inMetro;
        for (int wait = 0; wait < 3; ++wait) { // whenever in the NPC's second it is placed
            Frames(17 * wait);
            BaseNPC* npc = Take("Talker", c.at);
            const float seconds = SecondsUntilPooled(npc);
            EXPECT_GE(seconds, 0.98f);
            EXPECT_LE(seconds, 2.02f);
            EXPECT_EQ(npc->CurrentController(), nullptr);
        }
    }
    metro->InMetro = false;
    BaseNPC* near = Take("Talker", {90, 0, -90});
    EXPECT_EQ(SecondsUntilPooled(near), -1.0f) << "one sector away is still active";
    camera->SetPosition({300, 0, 0});
    EXPECT_GT(SecondsUntilPooled(near), 0.0f) << "the camera moved on";
}

// The smash reaction is the combat brain's: a blast a metre ahead, caused by the NPC; under another brain it is
// refused with a line, and an NPC without a brain does nothing.
TEST_F(BaseNPCTest, OnlyTheCombatBrainSmashes)
{
    auto* npc = static_cast<Game::NPC::HumanoidNPC*>(Take("Talker", {5, 0, 5}));
    auto* target = Spawn<Game::Character::HitEntity>("Target", Faction::Gang, {5, 0, 8}, 1000.0f);
    target->gameObject().AddComponent<engine::BoxCollider>();
    const auto lost = [target] { return target->Health.Max - target->Health.Current; };
    engine::LogCapture log;
    npc->Smash();
    EXPECT_EQ(lost(), 0.0f);
    EXPECT_TRUE(log.Contains("NPC 'Talker(Clone)' smashes only under its combat brain"));

    npc->ChangeController(Type::Smart);
    npc->Smash();
    EXPECT_GT(lost(), 0.0f);
    EXPECT_EQ(target->LastHitOwner.Get(), npc->StatusNpc.Get());

    pool->ReturnToPool(&npc->gameObject());
    const float before = lost();
    npc->Smash();
    EXPECT_EQ(lost(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

class TalkingObjectTest : public BaseNPCTest {
protected:
    TalkingObjectTest()
    {
        npc = Take("Talker", {5, 0, 5});
        talker = npc->NPCPhrases.Get();
        clip = engine::Resources::Load<engine::AudioClip>("Sounds/Tone");
    }
    BaseNPC* npc = nullptr;
    Game::NPC::TalkingObject* talker = nullptr;
    std::shared_ptr<engine::AudioClip> clip;
};

// A line that is heard keeps the NPC quiet twice its clip's length; one whose chance is 0 is never heard but
// still blocks for the clip's length.
TEST_F(TalkingObjectTest, ALineBlocksTheNextForItsClipsLengthOrTwiceWhenHeard)
{
    const struct {
        float chance;
        int heard;
        float quiet;
    } cases[] = {{1.0f, 1, 2.0f}, {0.0f, 0, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        talker->Phrases = {{PhraseType::Alarm, {clip}, c.chance}};
        Frames(30);
        const int before = talker->PhrasesSaid();
        const float now = engine::Time::Now();
        npc->TryTalk(PhraseType::Alarm);
        EXPECT_EQ(talker->PhrasesSaid() - before, c.heard);
        EXPECT_NEAR(talker->NextAvaibleTalkTime() - now, c.quiet * clip->Length(), 1e-4f);
        npc->TryTalk(PhraseType::Alarm);
        EXPECT_EQ(talker->PhrasesSaid() - before, c.heard) << "still quiet";
    }
    talker->Phrases = {{PhraseType::Alarm, {nullptr}, 1.0f}, {PhraseType::RunOut, {}, 1.0f}};
    Frames(30);
    const float next = talker->NextAvaibleTalkTime();
    for (PhraseType type : {PhraseType::Alarm, PhraseType::RunOut, PhraseType::Attack})
        npc->TryTalk(type);
    EXPECT_EQ(talker->NextAvaibleTalkTime(), next) << "no clip, no line and no pause";
}

// Only the simple brain greets: not a pedestrian's, not an alarmed NPC's.
TEST_F(TalkingObjectTest, OnlyAnNpcUnderItsSimpleBrainGreets)
{
    const struct {
        Type brain;
        bool greets;
    } cases[] = {{Type::Simple, true}, {Type::Pedestrian, false}, {Type::Smart, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.brain));
        npc->ChangeController(c.brain);
        EXPECT_EQ(talker->IsGreetingAvaible(), c.greets);
    }
    pool->ReturnToPool(&npc->gameObject());
    EXPECT_FALSE(talker->IsGreetingAvaible()) << "no brain in the pool";
}

} // namespace
