// The shared yes/no question of the shipped menu: what it shows, its colours and font, the pause it holds, and
// questions asked while one is open.
#include "src/ui/UniversalYesNoPanel.h"

#include "tests/src/ui/MenuSceneTest.h"

#include "src/ui/localization/LocalizationManager.h"

#include "support/ScopedLocale.h"

#include <vector>

using namespace Game;
using namespace Game::UI;
using Game::Localization::LanguageType;
using Game::Localization::LocalizationManager;

namespace {

class UniversalYesNoPanelTest : public testkit::MenuSceneTest {
protected:
    UniversalYesNoPanelTest()
    {
        OpenMenu();
        dialog = UniversalYesNoPanel::Instance();
    }

    static const engine::ui::Text& TextAt(const char* path) { return *Find(path).GetComponent<engine::ui::Text>(); }
    static const engine::ui::Text& Header() { return TextAt("Canvas/YesNoDialog/Content/Box/Header/Text"); }
    static const engine::ui::Text& Message() { return TextAt("Canvas/YesNoDialog/Content/Box/Message"); }
    static engine::Color ColorOf(const char* path) { return Find(path).GetComponent<engine::ui::Image>()->GetColor(); }
    // A callback that notes its name when it runs.
    UniversalYesNoPanel::Action Note(std::string name)
    {
        return [this, name] { answers.push_back(name); };
    }

    UniversalYesNoPanel* dialog = nullptr;
    std::vector<std::string> answers;
};

TEST_F(UniversalYesNoPanelTest, TheMenuHoldsTheDialogHidden)
{
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Shown(Dialog));
    EXPECT_FALSE(dialog->IsOpen());
}

// Opened while running, the game stops until the answer; opened while paused, the answer leaves it paused.
TEST_F(UniversalYesNoPanelTest, TheGameStopsWhileItAsksAndOnlyWhatItStoppedGoesOnAgain)
{
    struct Case {
        bool pausedBefore;
        bool yes;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << (c.pausedBefore ? "paused" : "running") << ", " << (c.yes ? "yes" : "no"));
        if (c.pausedBefore)
            GameplayUtils::PauseGame();
        dialog->DisplayOffer("Exit game", "Are you sure?", Note("yes"), false, Note("no"));
        EXPECT_TRUE(Shown(Dialog));
        EXPECT_TRUE(GameplayUtils::OnPause());
        Click(c.yes ? Yes : No);
        EXPECT_FALSE(Shown(Dialog));
        EXPECT_EQ(answers.back(), c.yes ? "yes" : "no");
        EXPECT_EQ(GameplayUtils::OnPause(), c.pausedBefore);
        GameplayUtils::ResumeGame();
    }
}

// The header is upper-cased before it is translated, the message is translated as it is; both take the
// language's font.
TEST_F(UniversalYesNoPanelTest, TheHeaderExitGameShowsAsTheTranslationOfEXITGAME)
{
    ScopedLocale russian("ru_RU.UTF-8");
    LocalizationManager& localization = *LocalizationManager::Instance();
    localization.ChangeLanguage(LanguageType::Ru);
    dialog->DisplayOffer("Exit game", "Are you sure?", {});
    EXPECT_EQ(Header().GetText(), "ВЫЙТИ ИЗ ИГРЫ");
    EXPECT_EQ(Message().GetText(), "Вы уверены?");
    EXPECT_EQ(Header().Font(), localization.GetFontForCurrentLanguage());
    EXPECT_EQ(Message().Font(), localization.GetFontForCurrentLanguage());
    EXPECT_TRUE(Shown("Canvas/YesNoDialog/Content/Box/Header"));
    Click(No);

    dialog->DisplayOffer("All progress will be lost.", {});
    EXPECT_FALSE(Shown("Canvas/YesNoDialog/Content/Box/Header")) << "no header, no header row";
    EXPECT_EQ(Message().GetText(), "Весь прогресс будет потерян.");
}

TEST_F(UniversalYesNoPanelTest, YesTakesTheMasterColourUnlessTheColoursAreSwapped)
{
    for (const bool reverted : {false, true}) {
        SCOPED_TRACE(reverted ? "swapped" : "normal");
        dialog->DisplayOffer("Are you sure?", {}, reverted);
        EXPECT_EQ(ColorOf(Yes), reverted ? dialog->m_SlaveColor : dialog->m_MasterColor);
        EXPECT_EQ(ColorOf(No), reverted ? dialog->m_MasterColor : dialog->m_SlaveColor);
        Click(No);
    }
}

TEST_F(UniversalYesNoPanelTest, ADisabledYesLeavesOnlyNo)
{
    dialog->DisplayOffer("Header", "Message", Note("yes"), false, Note("no"), true);
    Click(Yes);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(dialog->IsOpen());
    Click(No);
    EXPECT_EQ(answers, (std::vector<std::string>{"no"}));
    dialog->DisplayOffer("Header", "Message", Note("yes"));
    Click(Yes);
    EXPECT_EQ(answers.back(), "yes") << "the next question has Yes again";
}

// A question asked while another is open waits for that one's answer; neither loses its callbacks, and the
// game stays stopped until the last one is answered.
TEST_F(UniversalYesNoPanelTest, ASecondQuestionWaitsForTheFirstAnswer)
{
    dialog->DisplayOffer("START A NEW GAME?", "All progress will be lost.", Note("first yes"), false, Note("first no"));
    dialog->DisplayOffer("EXIT GAME", "Are you sure?", Note("second yes"), false, Note("second no"));
    const std::string firstHeader = Header().GetText();
    Click(Yes);
    EXPECT_TRUE(Shown(Dialog)) << "the second question follows";
    EXPECT_NE(Header().GetText(), firstHeader);
    EXPECT_TRUE(GameplayUtils::OnPause());
    Click(No);
    EXPECT_EQ(answers, (std::vector<std::string>{"first yes", "second no"}));
    EXPECT_FALSE(Shown(Dialog));
    EXPECT_FALSE(GameplayUtils::OnPause());
}

// A callback that asks again (or answers again) runs before the dialog hides, and its question follows.
TEST_F(UniversalYesNoPanelTest, AnAnswerThatAsksAgainShowsTheNewQuestion)
{
    dialog->DisplayOffer("Are you sure?", [this] { dialog->DisplayOffer("Really?", Note("again")); });
    Click(Yes);
    EXPECT_TRUE(Shown(Dialog));
    Click(Yes);
    EXPECT_EQ(answers, (std::vector<std::string>{"again"}));
    EXPECT_FALSE(Shown(Dialog));
}

} // namespace
