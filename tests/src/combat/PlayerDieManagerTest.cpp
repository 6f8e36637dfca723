/*
 * Follows the hero's death from the report to his return. Die sets the last damage and the killer
 * on the hero and calls OnPlayerDie; frames then darken the screen, type and erase the message,
 * bring him back at a point chosen by the cause, take the fee and clear the screen. The kind of
 * death reaches the deaths list last, about 2 s after the screen is clear, unless a new death cuts
 * the sequence short. DeathSequenceUnderWay turns false earlier, when the screen starts to clear,
 * and from then on a new death is accepted.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/combat/PlayerDieManager.h"
#include "src/services/HelpfulAds.h"
#include "src/services/HelpfullAdsManager.h"
#include "src/ui/InGameLogManager.h"
#include "src/ui/MenuPanelManager.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using Game::Faction;
using Game::PlayerInfoType;
using Game::Character::DamageType;
using Game::Combat::PlayerDieManager;
using Game::GlobalComponent::Qwest::DethType;

namespace {

// The combat world with a death manager: a hospital at (100, 0, 0), a police station at (0, 0, 100), ports at
// (-50, 0, 0) and (40, 0, 0); a HUD with a game panel and a death panel; the help-for-ads manager that never
// has an advert; a message feed. The message "RIP" is typed at 0.1 s a letter.
class PlayerDieManagerTest : public combat_testing::CombatTestWorld {
protected:
    PlayerDieManagerTest()
    {
        GameObject* object = GameObject::Create("Deaths");
        // The manager stays inactive until its points, links and texts are all set, and is
        // switched on at the end of the constructor.
        object->SetActive(false);
        dieManager = object->AddComponent<PlayerDieManager>();
        dieManager->HospitalRessurectPoint = Point("Hospital", {100, 0, 0});
        dieManager->PoliceRessurectPoint = Point("Police", {0, 0, 100});
        dieManager->Ports = {Point("West port", {-50, 0, 0}), Point("East port", {40, 0, 0})};
        dieManager->DeadMessage = "RIP";
        dieManager->TextTypingDelay = 0.1f;
        dieManager->WaitingTime = 0.2f;

        GameObject* hud = GameObject::Create("Hud");
        menu = hud->AddComponent<Game::UI::MenuPanelManager>();
        gamePanel = Panel(hud, "Game");
        deadPanel = Panel(hud, "Dead");
        // This is the panel that is open before a death and must be open again after it.
        menu->FirstOpen = gamePanel;
        dieManager->Links.MenuManager = menu;
        dieManager->Links.DeadPanel = deadPanel;
        dieManager->Links.BlackScreen = GameObject::Create("Black")->AddComponent<ui::Image>();
        dieManager->Links.DeadMessageText = GameObject::Create("Message")->AddComponent<ui::Text>();

        GameObject* ads = GameObject::Create("Ads");
        // The ads object is switched on only after its Ressurect child exists, so the manager on
        // it starts with that child in place.
        ads->SetActive(false);
        GameObject* help = GameObject::Create("Ressurect");
        help->transform().SetParent(&ads->transform());
        help->AddComponent<Game::Services::RessurectAds>();
        ads->AddComponent<Game::Services::HelpfullAdsManager>();
        ads->SetActive(true);

        GameObject* feed = GameObject::Create("Feed");
        log = feed->AddComponent<Game::UI::InGameLogManager>();
        GameObject* line = GameObject::Create("Line");
        log->TextSample = line->AddComponent<ui::Text>();
        line->SetActive(false);
        log->StartTextPosition = GameObject::Create("Start")->AddComponent<ui::RectTransform>();
        object->SetActive(true);
        Frame();
    }

    // The death message's texts, each change once, until the sequence is over.
    std::vector<std::string> TypedTexts()
    {
        std::vector<std::string> texts;
        // Steps of 0.05 s are half the typing delay of 0.1 s, so no letter is skipped. The cap of
        // 200 steps, 10 s, ends the loop if the sequence gets stuck.
        for (int i = 0; i < 200 && dieManager->DeathSequenceUnderWay(); ++i) {
            Frame(0.05f);
            const std::string& text = dieManager->Links.DeadMessageText->GetText();
            if (texts.empty() || texts.back() != text)
                texts.push_back(text);
        }
        return texts;
    }

    Transform* Point(const std::string& name, const Vector3& at)
    {
        GameObject* point = GameObject::Create(name);
        point->transform().SetPosition(at);
        return &point->transform();
    }

    static Animator* Panel(GameObject* hud, const std::string& name)
    {
        GameObject* panel = GameObject::Create(name);
        panel->transform().SetParent(&hud->transform());
        return panel->AddComponent<Animator>();
    }

    // The death is announced straight to the manager, without a hit on the hero. Both fields must
    // be set first, because the manager reads them to choose the place, the fee and the kind of
    // death. Without a killer the death is not a police matter.
    void Die(DamageType type, Game::Character::HitEntity* killer = nullptr)
    {
        hero->LastDamageType = type;
        hero->LastHitOwner = killer;
        dieManager->OnPlayerDie();
    }

    // Frames of 0.05 s until the sequence has reported the death (at most 20 s).
    void RunSequence()
    {
        // Waits for one report more than there were at the call, so with two sequences running
        // side by side it has to be called once for each.
        const std::size_t before = deaths.size();
        for (int i = 0; i < 400 && deaths.size() == before; ++i)
            Frame(0.05f);
    }

    int Money() const { return info->GetInfoValue(PlayerInfoType::Money); }

    PlayerDieManager* dieManager = nullptr;
    Game::UI::MenuPanelManager* menu = nullptr;
    Game::UI::InGameLogManager* log = nullptr;
    Animator* gamePanel = nullptr;
    Animator* deadPanel = nullptr;
};

TEST_F(PlayerDieManagerTest, APoliceKillCostsThePoliceFeeAtThePoliceStation)
{
    info->SetInfoValue(PlayerInfoType::Money, 2000);
    auto* officer = Spawn<Game::Character::HitEntity>("Officer", Faction::Police, {5, 0, 0});
    // The relation is made hostile so that the check after Die can see it reset. No frame has run
    // by then, so the pardon happens inside OnPlayerDie.
    factions->ChangePlayerRelations(Faction::Police, Game::Relations::Hostile);
    Die(DamageType::Bullet, officer);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Police), Game::Relations::Neutral) << "the hero is forgiven";
    RunSequence();
    EXPECT_EQ(hero->transform().Position(), Vector3(0, 0, 100));
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(Money(), 1000) << "no advert: the help is declined and the fee taken";
    // The next line takes the last message, so an empty feed must stop the test here.
    ASSERT_FALSE(log->ShowedMessages().empty());
    EXPECT_EQ(log->ShowedMessages().back()->GetComponent<ui::Text>()->GetText(), "-1000 money");
    EXPECT_EQ(deaths, (std::vector<DethType>{DethType::Shooting}));
}

TEST_F(PlayerDieManagerTest, TheFeeIsWhatTheMoneyAllows)
{
    const struct {
        int money;
        // The hospital takes 500, or all there is when the hero has less: 800 leaves 300, while
        // 300 and 100 leave 0 and the money does not go below zero.
        int expected;
    } cases[] = {{300, 0}, {100, 0}, {0, 0}, {800, 300}};
    for (const auto& c : cases) {
        info->SetInfoValue(PlayerInfoType::Money, c.money);
        Die(DamageType::MeleeHit);
        // The sequence runs to its report, so the next case starts with no death under way.
        RunSequence();
        EXPECT_EQ(Money(), c.expected) << c.money;
        EXPECT_EQ(hero->transform().Position(), Vector3(100, 0, 0)) << "the hospital";
    }
}

TEST_F(PlayerDieManagerTest, ADrownedHeroComesBackAtTheNearestPort)
{
    // From here the east port is about 11 m away and the west port about 80 m, so the east one
    // must be chosen.
    hero->transform().SetPosition({30, 0, 5});
    Die(DamageType::Water);
    RunSequence();
    EXPECT_EQ(hero->transform().Position(), Vector3(40, 0, 0));
    EXPECT_EQ(deaths, (std::vector<DethType>{DethType::Drowing}));

    // With no port to choose from, drowning falls back to the hospital but is otherwise handled as
    // before.
    dieManager->Ports.clear();
    Die(DamageType::Water);
    RunSequence();
    EXPECT_EQ(hero->transform().Position(), Vector3(100, 0, 0)) << "without ports, the hospital";
}

TEST_F(PlayerDieManagerTest, EachDeathIsReportedByItsKind)
{
    const struct {
        DamageType damage;
        bool inCar;
        // The last case drowns in a car: the car flag outweighs the damage type, which alone would
        // give Drowing.
        DethType expected;
    } cases[] = {{DamageType::Explosion, false, DethType::Explosion}, {DamageType::Collision, false, DethType::Falling},
                 {DamageType::MeleeHit, false, DethType::None}, {DamageType::Water, true, DethType::CarAccident}};
    for (const auto& c : cases) {
        dieManager->dieInCar = c.inCar;
        Die(c.damage);
        RunSequence();
        EXPECT_EQ(deaths.back(), c.expected);
        // The flag is used up by the death, so a later death on foot is not taken for a car
        // accident.
        EXPECT_FALSE(dieManager->dieInCar);
    }
}

TEST_F(PlayerDieManagerTest, TheScreenFadesByTheFadeSpeedAndTheMessageIsTypedAndErased)
{
    Die(DamageType::MeleeHit);
    EXPECT_EQ(menu->GetCurrentPanel(), deadPanel);
    float previous = dieManager->Links.BlackScreen->GetColor().a;
    EXPECT_NEAR(previous, 0.1f, 1e-4f) << "the first step darkens at once";
    // Each frame of 0.05 s adds 0.1 to the darkness, that is 2 a second, so black is reached after
    // half a second.
    for (int i = 0; i < 3; ++i) {
        Frame(0.05f);
        EXPECT_NEAR(dieManager->Links.BlackScreen->GetColor().a - previous, 0.1f, 1e-4f);
        previous = dieManager->Links.BlackScreen->GetColor().a;
    }
    // The list begins with the empty text, because nothing is typed while the screen is still
    // darkening. When it returns, the screen has not yet begun to clear.
    EXPECT_EQ(TypedTexts(), (std::vector<std::string>{"", "R", "RI", "RIP", "RI", "R", ""}));
    EXPECT_EQ(dieManager->DeadMessage, "RIP") << "the key stays for the next death";
    const float dark = dieManager->Links.BlackScreen->GetColor().a;
    Frame(0.05f);
    // The screen clears at 0.2 a frame, twice as fast as it darkened.
    EXPECT_NEAR(dark - dieManager->Links.BlackScreen->GetColor().a, 0.2f, 1e-4f);
    RunSequence();
    EXPECT_EQ(menu->GetCurrentPanel(), gamePanel);
}

// A letter is a code point: a message in Cyrillic (two bytes a letter) is typed and erased a whole letter at a
// time, never showing half of one.
TEST_F(PlayerDieManagerTest, TheMessageIsTypedAndErasedALetterNotAByteAtATime)
{
    // Two letters of two bytes and one of a single byte: typing by bytes would take five steps up
    // instead of three.
    dieManager->DeadMessage = "\xD0\x9E\xD0\xB9!"; // "Ой!"
    Die(DamageType::MeleeHit);
    EXPECT_EQ(TypedTexts(), (std::vector<std::string>{"", "\xD0\x9E", "\xD0\x9E\xD0\xB9", "\xD0\x9E\xD0\xB9!",
                                                      "\xD0\x9E\xD0\xB9", "\xD0\x9E", ""}));
}

TEST_F(PlayerDieManagerTest, ASecondDeathIsIgnoredUntilTheFeeIsSettledAndThenRestartsCleanly)
{
    std::vector<float> died;
    // The event fires for each death that is accepted, so the size of this list tells whether a
    // call to Die was taken or ignored. It refers to a local list, so no death may be announced
    // after the test body ends.
    dieManager->PlayerDiedEvent.Add([&died](float at) { died.push_back(at); });
    dieManager->dieInCar = true;
    Die(DamageType::Water);
    Frame(0.05f);
    Die(DamageType::MeleeHit);
    EXPECT_EQ(died.size(), 1u) << "ignored during the black screen";

    // Runs until the manager accepts a new death, which is before the first one has been reported.
    for (int i = 0; i < 200 && dieManager->DeathSequenceUnderWay(); ++i)
        Frame(0.05f);
    Die(DamageType::Explosion); // while the screen comes back
    EXPECT_EQ(died.size(), 2u);
    // The first death was by water in a car, hence the car accident. Its report comes from within
    // the second Die, as no frame has run since.
    EXPECT_EQ(deaths, (std::vector<DethType>{DethType::CarAccident})) << "the cut sequence reports its death at once";
    RunSequence();
    EXPECT_EQ(menu->GetCurrentPanel(), gamePanel) << "the panel from before the first death comes back";
    EXPECT_EQ(deaths, (std::vector<DethType>{DethType::CarAccident, DethType::Explosion}));
}

// A death in the 2 s after the screen is back starts its own sequence; the first still reports its own kind.
TEST_F(PlayerDieManagerTest, ADeathWhileTheLastWaitsToReportIsReportedBesideIt)
{
    dieManager->dieInCar = true;
    Die(DamageType::Collision);
    // The first darkening step happens inside Die, so the alpha is already above zero here and the
    // loop does not end before it starts.
    for (int i = 0; i < 200 && dieManager->Links.BlackScreen->GetColor().a > 0.0f; ++i)
        Frame(0.05f);
    Frame(0.05f);
    // The screen is clear but the first report must still be waiting, or the second death would
    // not overlap it.
    ASSERT_TRUE(deaths.empty());
    Die(DamageType::Bullet);
    // This ends with the report of the older death; the second call below waits for the newer one.
    RunSequence();
    EXPECT_EQ(deaths, (std::vector<DethType>{DethType::CarAccident}));
    RunSequence();
    EXPECT_EQ(deaths, (std::vector<DethType>{DethType::CarAccident, DethType::Shooting}));
}

// With no black screen linked the sequence says so once and goes on: the hero comes back and the death is
// reported.
TEST_F(PlayerDieManagerTest, WithoutABlackScreenTheSequenceGoesOnWithoutTheFade)
{
    dieManager->Links.BlackScreen = nullptr;
    // Starting away from the hospital makes the later position check show that he was really
    // moved.
    hero->transform().SetPosition({0, 0, 0});
    // This hides the fixture's message feed of the same name for the rest of the test, and has to
    // exist before Die so that the line is caught.
    LogCapture log;
    Die(DamageType::Collision);
    RunSequence();
    EXPECT_EQ(deaths, (std::vector<DethType>{DethType::Falling}));
    EXPECT_EQ(hero->transform().Position(), Vector3(100, 0, 0));
    const std::string line = "PlayerDieManager: no black screen is linked, the death goes on without the fade";
    // The count must be exactly one: a line repeated on each frame of the skipped fade would fail
    // as well as a missing one.
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(), [&](const LogEntry& e) { return e.message == line; }), 1);
}

TEST_F(PlayerDieManagerTest, TheFirstRagdollListedForTheDamageTypeIsLent)
{
    GameObject* burnt = GameObject::Create("Burnt");
    GameObject* soaked = GameObject::Create("Soaked");
    GameObject* charred = GameObject::Create("Charred");
    // Explosion is listed twice to show that the order of the list decides: burnt is found first
    // and charred is not reached. The result is the listed object itself, not a copy, and a type
    // that is not listed gives null.
    dieManager->RagdolChangers = {{DamageType::Explosion, burnt}, {DamageType::Water, soaked}, {DamageType::Explosion, charred}};
    EXPECT_EQ(dieManager->GetSpecificRagdoll(DamageType::Explosion), burnt);
    EXPECT_EQ(dieManager->GetSpecificRagdoll(DamageType::Water), soaked);
    EXPECT_EQ(dieManager->GetSpecificRagdoll(DamageType::Bullet), nullptr);
}

} // namespace
