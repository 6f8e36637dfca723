// The level list: the levels' saved stars and availability, one button per level, and a pick that loads the
// city for that level.
#include "src/ui/levels/LevelSelectManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/MApplication.h"
#include "src/ui/MenuPanelManager.h"
#include "src/ui/levels/LevelsProfile.h"
#include "src/ui/levels/WinnerStarsController.h"

#include "support/EngineTest.h"
#include "support/TestProfile.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

using namespace Game;
using namespace Game::UI;

namespace {

// The fixture starts every test in the scene "Extra", so a finished load shows as a change of the
// active scene. MakeList builds a menu with a levels panel and a loading panel and puts the list
// on the levels panel; Buttons and StarsShown then read back what the list has made. Saved values
// must be written before MakeList, because the buttons are filled in when the list wakes.
class LevelSelectTest : public EngineTest {
protected:
    // Seconds per frame. The pick tests divide LoadDelay by it to get a number of frames.
    static constexpr float Step = 0.02f;

    LevelSelectTest() { engine::SceneManager::LoadSceneNow("Extra"); }

    // A button as the list's template holds one: a label, three stars and the button itself, kept inactive.
    LevelButtonController& MakeButtonTemplate()
    {
        engine::GameObject* root = engine::GameObject::Create("LevelButton");
        // Switched off before its parts are added, so the template itself does not run; the list
        // has to switch its copies on.
        root->SetActive(false);
        auto* button = root->AddComponent<LevelButtonController>();
        button->Button = root->AddComponent<engine::ui::Button>();
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform().SetParent(&root->transform());
        button->LevelText = label->AddComponent<engine::ui::Text>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* star = engine::GameObject::Create("Star");
            star->transform().SetParent(&root->transform());
            button->Stars.push_back(star);
        }
        return *button;
    }

    // The list with its menu, its loading panel and `count` levels, woken.
    LevelSelectManager& MakeList(int count)
    {
        engine::GameObject* menu = engine::GameObject::Create("Menu");
        // The menu stays off until the fields below are set, because the components read them when
        // they wake.
        menu->SetActive(false);
        auto* panels = menu->AddComponent<MenuPanelManager>();
        for (const char* name : {"Levels", "Loading"}) {
            engine::GameObject* panel = engine::GameObject::Create(name);
            panel->transform().SetParent(&menu->transform());
            (name == std::string("Levels") ? levelsPanel : loadingPanel) = panel->AddComponent<engine::Animator>();
        }
        // The panel shown first, and the one a failed pick has to come back to.
        panels->FirstOpen = levelsPanel;
        // The list sits on the levels panel itself, so its buttons are looked for among that
        // panel's children.
        auto* list = levelsPanel->gameObject().AddComponent<LevelSelectManager>();
        list->MenuPanelManager = panels;
        list->LoadingPanel = loadingPanel;
        list->LevelButtonPrefab = &MakeButtonTemplate();
        list->LevelsCount = count;
        menu->SetActive(true);
        Frames(1, Step);
        return *list;
    }

    // Looks at direct children and skips those without a controller. The order of the children is
    // kept, so index 0 is level 1.
    static std::vector<LevelButtonController*> Buttons(const LevelSelectManager& list)
    {
        std::vector<LevelButtonController*> buttons;
        for (engine::Transform* child : list.transform().Children())
            if (auto* button = child->gameObject().GetComponent<LevelButtonController>())
                buttons.push_back(button);
        return buttons;
    }
    // Counts the stars' own flags, so the result does not depend on whether a parent is active.
    static int StarsShown(const LevelButtonController& button)
    {
        int shown = 0;
        for (const auto& star : button.Stars)
            shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    }

    TestProfile profile;
    // Both panels are null until MakeList has run.
    engine::Animator* levelsPanel = nullptr;
    engine::Animator* loadingPanel = nullptr;
};

TEST_F(LevelSelectTest, StoredInfosReadBackAndTheFirstLevelIsAlwaysOpen)
{
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable);
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(2).IsAvailable);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(2).StarsCount, 0);
    LevelsProfile::SetLevelInfo(2, LevelInfo{3, true});
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(2).IsAvailable);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(2).StarsCount, 3);
    // The keys are spelled out instead of built with the key helpers: values already saved are
    // found under exactly these names, so a changed spelling would lose them.
    EXPECT_TRUE(BaseProfile::HasKey("LevelInfo_2_LevelInfo.isAvaiable"));
    EXPECT_TRUE(BaseProfile::HasKey("LevelInfo_2_LevelInfo.StarsCount"));
}

TEST_F(LevelSelectTest, InfosOfTheWrongKindReadAsTheirDefaultsWithALineNamingTheKey)
{
    BaseProfile::StoreValue(std::string("many"), LevelsProfile::StarsKey(3));
    BaseProfile::StoreValue(std::string("yes"), LevelsProfile::AvailableKey(3));
    // Capturing starts after the two writes, so the lines counted come from the read.
    engine::LogCapture log;
    const LevelInfo info = LevelsProfile::GetLevelInfo(3);
    EXPECT_FALSE(info.IsAvailable);
    EXPECT_EQ(info.StarsCount, 0);
    int naming = 0;
    for (const auto& entry : log.Entries())
        naming += entry.message.find("LevelInfo_3_LevelInfo.") != std::string::npos ? 1 : 0;
    EXPECT_EQ(naming, 2) << "one line for each key";
}

// Each level gets a button with its number; an open level shows its stars (no more than the button has),
// a closed one shows none and cannot be pressed. The first level is stored as open.
TEST_F(LevelSelectTest, TheListMakesAButtonPerLevelFromItsTemplate)
{
    // More stars than the button has, and stored as closed: the list must cap the first and
    // correct the second.
    LevelsProfile::SetLevelInfo(1, LevelInfo{5, false});
    LevelsProfile::SetLevelInfo(2, LevelInfo{2, true});
    LevelsProfile::SetLevelInfo(3, LevelInfo{3, false});
    const LevelSelectManager& list = MakeList(3);
    // Read with a default of false, so true has to come from the profile: the list has replaced
    // the stored false.
    EXPECT_TRUE(BaseProfile::ResolveValue(LevelsProfile::AvailableKey(1), false));
    const auto buttons = Buttons(list);
    ASSERT_EQ(buttons.size(), 3u);
    struct Expected {
        const char* label;
        int stars;
        bool pressable;
    };
    // Level 1 has 5 stars saved but 3 to show; level 3 has 3 saved but is closed, so it shows 0.
    const Expected expected[] = {{"1", 3, true}, {"2", 2, true}, {"3", 0, false}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_TRUE(buttons[i]->gameObject().ActiveSelf());
        EXPECT_EQ(buttons[i]->transform().LocalScale(), engine::Vector3::One());
        EXPECT_EQ(buttons[i]->LevelText->GetText(), expected[i].label);
        EXPECT_EQ(StarsShown(*buttons[i]), expected[i].stars);
        EXPECT_EQ(buttons[i]->Button->Interactable(), expected[i].pressable);
    }
}

TEST_F(LevelSelectTest, APickSetsTheLevelShowsTheLoadingPanelAndLoadsTheCityHalfASecondLater)
{
    LevelsProfile::SetLevelInfo(2, LevelInfo{0, true});
    const LevelSelectManager& list = MakeList(2);
    // Index 1 is level 2. The level and the panel are checked before another frame runs, so the
    // call itself must set them.
    Buttons(list)[1]->SelectLevel();
    EXPECT_EQ(MApplication::CurrentLevel(), 2);
    EXPECT_EQ(list.MenuPanelManager->GetCurrentPanel(), loadingPanel);
    // With half a second and steps of 0.02 this is 25 - 2 = 23 frames, or 0.46 s, just short of
    // the load. The five frames after it reach 0.56 s.
    Frames(static_cast<int>(LevelSelectManager::LoadDelay / Step) - 2, Step);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Extra");
    Frames(5, Step);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
}

TEST_F(LevelSelectTest, APickOfAMissingSceneStaysOnTheListWithTheLoadingPanelHidden)
{
    LevelSelectManager& list = MakeList(1);
    // A scene that cannot be loaded here, so the delayed load fails after the loading panel has
    // been shown.
    list.SceneToLoad = Constants::Scenes::PerformanceDetecting;
    engine::LogCapture log;
    list.SelectLevel(1);
    // Runs five frames past the delay, so the failure has happened and been handled.
    Frames(static_cast<int>(LevelSelectManager::LoadDelay / Step) + 5, Step);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Extra");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(list.MenuPanelManager->GetCurrentPanel(), levelsPanel);
    EXPECT_FALSE(loadingPanel->gameObject().ActiveSelf());
}

TEST_F(LevelSelectTest, TheWinPanelsStarsStartHiddenAndShowTheFirstN)
{
    engine::GameObject* panel = engine::GameObject::Create("Win");
    panel->SetActive(false);
    auto* stars = panel->AddComponent<WinnerStarsController>();
    for (int i = 0; i < 3; ++i)
        stars->Stars.push_back(engine::GameObject::Create("Star"));
    // Waking hides the stars, so they have to be in the list by now.
    panel->SetActive(true);
    for (const auto& star : stars->Stars)
        EXPECT_FALSE(star->ActiveSelf());
    // Going from 2 to 0 shows that stars are hidden again, and 5 that a count above the three
    // stars is accepted.
    for (const int n : {2, 0, 5}) {
        stars->SetStarts(n);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stars->Stars[static_cast<std::size_t>(i)]->ActiveSelf(), i < n) << n << " stars, star " << i;
    }
}

} // namespace
