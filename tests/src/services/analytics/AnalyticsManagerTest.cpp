/*
 * Checks how an analytics manager collects its adapters, starts a run and passes events on, and
 * how long an install id lasts. Events travel from the manager through its adapters, and either a
 * recording service or a listening adapter keeps them for comparison. Waking and starting are
 * separate steps: activating the object registers the manager, and the next frame makes it send
 * the session start, so the tests step a frame before they look. The gate test does without the
 * fixture, whose constructor accepts the privacy policy.
 */
#include "tests/src/services/analytics/AnalyticsFixture.h"

#include "src/services/analytics/InstallId.h"

#include "src/core/BaseProfile.h"

#include <gtest/gtest.h>

#include <regex>

using namespace AnalyticsTesting;

namespace {

// A second adapter after the service's, to see the order the manager hands calls on in.
class ListeningAdapter final : public BaseAnalyticsAdapter {
public:
    using BaseAnalyticsAdapter::SendEvent;
    void SendEvent(const std::string& eventName, const std::string& valueName, const std::string& value) override
    {
        heard.push_back(eventName + "/" + valueName + "/" + value);
    }
    void SendEvent(const std::string& eventName, const std::string& valueName, int value) override
    {
        // The # marks a value that came through the integer overload: 3 is heard as GP/Gamble/#3,
        // while the text "3" would give GP/Gamble/3.
        heard.push_back(eventName + "/" + valueName + "/#" + std::to_string(value));
    }
    std::vector<std::string> heard;
    static void Declare(engine::Declaration<ListeningAdapter>& d) { d.Inherit<BaseAnalyticsAdapter>(); }
};

TEST_F(AnalyticsTest, TheManagerStartsTheRunWithTheSessionStart)
{
    AnalyticsManager* manager = MakeManager();
    EXPECT_EQ(BaseAnalyticsManager::Instance(), manager);
    ASSERT_EQ(AnalyticsManager::adapters().size(), 1u);
    EXPECT_TRUE(service->events.empty());
    Frame();
    EXPECT_EQ(service->Names(), std::vector<std::string>{"T_Session_start"});
}

TEST_F(AnalyticsTest, EveryCallGoesToEachAdapterInTheirOrder)
{
    MakeManager();
    engine::GameObject& owner = adapter->gameObject();
    // Adapters are collected once, when the manager wakes: one added later hears nothing.
    auto* late = owner.AddComponent<ListeningAdapter>();
    Frame();
    BaseAnalyticsManager::Instance()->SendEvent(AnalyticEventActionType::P, "FNormal", 60);
    EXPECT_TRUE(late->heard.empty());
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"T_Session_start", "P_FNormal_60"}));
}

TEST_F(AnalyticsTest, TheManagerHandsTheActionTypesNameToItsAdaptersAndIntegersAsIntegers)
{
    // Built by hand because the listening adapter has to be on the object before the manager
    // wakes; activation comes last for that reason.
    engine::GameObject* object = engine::GameObject::Create("Analytics");
    object->SetActive(false);
    auto* first = object->AddComponent<ListeningAdapter>();
    auto* manager = object->AddComponent<AnalyticsManager>();
    object->SetActive(true);
    Frame();
    manager->SendEvent(AnalyticEventActionType::GP, "Gamble", 3);
    manager->SendIntEvent("M", "Spent", 40);
    EXPECT_EQ(first->heard, (std::vector<std::string>{"T/Session/start", "GP/Gamble/#3", "M/Spent/#40"}));
}

TEST_F(AnalyticsTest, ALaterCopyRemovesItsObjectAndSendsNothing)
{
    AnalyticsManager* first = MakeManager();
    // The next MakeManager call overwrites the fixture's service pointer, so the first one is kept
    // here.
    RecordingService* firstService = service;
    AnalyticsManager* copy = MakeManager();
    EXPECT_FALSE(copy->gameObject().ActiveSelf());
    // The copy switches its object off on waking, but the object goes away in the next frame, so
    // its id has to be read before that.
    const auto copyId = copy->gameObject().Id();
    Frame();
    EXPECT_EQ(BaseAnalyticsManager::Instance(), first);
    EXPECT_FALSE(engine::Object::IsAlive(copyId));
    EXPECT_EQ(firstService->Names(), std::vector<std::string>{"T_Session_start"});
}

TEST(AnalyticsGateTest, BeforeThePolicyIsAcceptedThereIsNoManagerAndNothingStarts)
{
    TestProfile profile;
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("Analytics");
    object->SetActive(false);
    auto* adapter = object->AddComponent<AnalyticsServiceAdapter>();
    adapter->UseService(std::make_unique<RecordingService>());
    object->AddComponent<AnalyticsManager>();
    object->SetActive(true);
    const auto id = object->Id();
    runtime.Step(0.02f);
    EXPECT_EQ(BaseAnalyticsManager::Instance(), nullptr);
    EXPECT_FALSE(engine::Object::IsAlive(id));
    EXPECT_FALSE(Game::BaseProfile::HasKey(InstallId::ProfileKey)) << "an id was made before the policy was accepted";
}

TEST_F(AnalyticsTest, TheInstallIdIsRandomKeptAndSurvivesTheProgressReset)
{
    const std::string id = InstallId::Get();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(InstallId::Get(), id);
    Game::BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_EQ(InstallId::Get(), id);

    // A stored value that is not 32 hex digits is replaced by a new id, which is then stored in
    // its turn, as the last call shows.
    Game::BaseProfile::StoreValue(std::string("not-an-id"), InstallId::ProfileKey);
    const std::string fresh = InstallId::Get();
    EXPECT_NE(fresh, id);
    EXPECT_TRUE(std::regex_match(fresh, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(InstallId::Get(), fresh);
}

} // namespace
