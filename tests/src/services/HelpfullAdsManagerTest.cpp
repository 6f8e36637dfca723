/*
 * Checks how the manager answers offers of help when no advert can be shown, when the scene has no
 * help of the asked kind, and when there is no manager at all. The first gives the callback a no
 * during the call, the second throws and leaves the callback alone, and the third logs one line
 * and gives a null instance.
 */
#include "src/services/HelpfullAdsManager.h"

#include "src/services/HelpfulAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace Game::Services;
using engine::GameObject;

namespace {

// A manager with a stamina help on a child and an ammunition help beside it.
class HelpfullAdsManagerTest : public ::testing::Test {
protected:
    HelpfullAdsManagerTest()
    {
        GameObject* owner = GameObject::Create("HelpfullAds");
        // Inactive until both helps are in place, so the manager wakes with all of them present.
        owner->SetActive(false);
        manager = owner->AddComponent<HelpfullAdsManager>();
        owner->AddComponent<AmmoAds>();
        GameObject* child = GameObject::Create("SecondBreath");
        child->transform().SetParent(&owner->transform(), false);
        // The child stays inactive after its parent is switched on, so the stamina help has to be
        // found on an inactive object too.
        child->SetActive(false);
        child->AddComponent<SecondBreathAds>();
        owner->SetActive(true);
    }

    engine::Runtime runtime;
    HelpfullAdsManager* manager = nullptr;
};

} // namespace

TEST_F(HelpfullAdsManagerTest, WithoutAnAdvertToShowEveryOfferIsAnsweredNoAtOnce)
{
    EXPECT_EQ(HelpfullAdsManager::Instance(), manager);
    for (const HelpfullAdsType type : {HelpfullAdsType::Stamina, HelpfullAdsType::Ammo}) {
        std::optional<bool> answer;
        manager->OfferAssistance(type, [&](bool given) { answer = given; });
        EXPECT_EQ(answer, std::optional<bool>(false)) << engine::EnumName(type);
        // An empty callback has to be accepted, as calling an empty std::function would throw.
        EXPECT_NO_THROW(manager->OfferAssistance(type, {}));
    }
}

TEST_F(HelpfullAdsManagerTest, AnOfferOfAKindTheSceneLacksIsReportedAndNotAnswered)
{
    bool answered = false;
    try {
        manager->OfferAssistance(HelpfullAdsType::Ressurect, [&](bool) { answered = true; });
        // Reached only if the offer did not throw.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "HelpfullAds for Ressurect type not found!");
    }
    EXPECT_FALSE(answered);
}

TEST(HelpfullAdsManagerMissing, TheAccessorSaysSoAndGivesNone)
{
    engine::Runtime runtime;
    engine::LogCapture log;
    EXPECT_FALSE(HelpfullAdsManager::InstanceExists());
    EXPECT_EQ(HelpfullAdsManager::Instance(), nullptr);
    // Guards the access to the first entry, and shows that InstanceExists logs nothing.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "HelpfullAdsManager is not initialized");
}
