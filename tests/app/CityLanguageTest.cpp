// The game started on a Russian system, played through its first screens into the city, and the language and
// player values found again when it starts another time: after quitting, and after being killed.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/BaseProfile.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/ui/InGameLogManager.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/ui/localization/LocalizedText.h"

#include "support/ScopedLocale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace app {
namespace {

using Game::Localization::LocalizationFileManager;
using Game::Localization::LocalizedText;
using Game::PlayerInfoManager;
using Game::PlayerInfoType;

LocalizationFileManager::Table Table(const char* language)
{
    const auto text = engine::Resources::LoadText("Localization/" + std::string(language) + "LocalizationFile.csv");
    EXPECT_TRUE(text) << language;
    return LocalizationFileManager::ParseCSVToDict(text.value_or(""));
}

std::string Scene() { return engine::SceneManager::GetActiveScene().Name(); }

// Every fixed text on screen reads its entry of `table`; returns how many there are.
int ExpectEveryTextIn(const LocalizationFileManager::Table& table)
{
    const std::vector<LocalizedText*> texts = engine::FindObjectsOfType<LocalizedText>();
    for (const LocalizedText* text : texts) {
        const auto entry = table.find(text->Key());
        if (entry == table.end()) {
            ADD_FAILURE() << Scene() << ": no entry for \"" << text->Key() << "\"";
            continue;
        }
        EXPECT_EQ(text->GetText(), entry->second) << Scene() << ": \"" << text->Key() << "\"";
    }
    return static_cast<int>(texts.size());
}

std::vector<std::string> FeedLines()
{
    std::vector<std::string> lines;
    for (const auto& line : Game::UI::InGameLogManager::Instance().ShowedMessages())
        lines.push_back(line->GetComponent<engine::ui::Text>()->GetText());
    return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The script's frames: the gate's Accept, the menu's notice confirmed, New game and the question's Yes, the
// city after the loading panel, and the Action key by the car.
constexpr int AtGate = 10, InMenu = 22, NoticeGone = 124, Question = 146, InCity = 258;

TEST(CityLanguageTest, ARussianSystemReadsRussianFromTheGateToTheCarInTheFeed)
{
    ScopedLocale russian("ru_RU.UTF-8");
    TempDirectory save;
    {
        // As after the first-run benchmark, so the menu shows its privacy notice too.
        TestProfile profile(save.Path());
        Game::BaseProfile::StoreValue(true, "PerformanceDetected");
    }
    CityReplay replay("CityRussian", "Privacy", save.Path());
    const auto russianTable = Table("Ru");

    replay.Play(AtGate);
    ASSERT_EQ(Scene(), "Privacy");
    EXPECT_EQ(ExpectEveryTextIn(russianTable), 5);
    EXPECT_EQ(engine::GameObject::Find("Canvas/Panel/AcceptButton/Label")->GetComponent<engine::ui::Text>()->GetText(), "Принять");

    replay.Play(InMenu - AtGate);
    ASSERT_EQ(Scene(), "Menu") << "Accept opens the menu";
    // The title, the main panel's four buttons and the notice's three (and, in development builds, the button
    // that clears the saved data).
    EXPECT_GE(ExpectEveryTextIn(russianTable), 6);

    replay.Play(NoticeGone - InMenu);
    EXPECT_EQ(engine::GameObject::Find("Canvas/PrivacyNotice"), nullptr) << "OK closes the notice";

    replay.Play(Question - NoticeGone);
    EXPECT_EQ(engine::GameObject::Find("Canvas/YesNoDialog/Content/Box/Header/Text")->GetComponent<engine::ui::Text>()->GetText(),
              "НАЧАТЬ НОВУЮ ИГРУ?");
    ExpectEveryTextIn(russianTable);

    replay.Play(InCity - Question);
    ASSERT_EQ(Scene(), "Game") << "New game and Yes open the city";
    ExpectEveryTextIn(russianTable);

    bool announced = false;
    while (!replay.Finished() && !announced) {
        replay.Play(1);
        announced = Contains(FeedLines(), "ГОРОДСКАЯ МАШИНА");
    }
    EXPECT_TRUE(announced) << "the car's name on getting in";
    EXPECT_TRUE(Game::Character::PlayerInteractionsManager::Instance()->inVehicle);
    replay.Play();
    EXPECT_EQ(Game::Localization::LocalizationManager::GetSavedChoice(), Game::Localization::LanguageType::None);
}

// The menu's drop-down switches to English at once; the choice holds when the game starts again.
TEST(CityLanguageTest, EnglishChosenInTheMenuHoldsAfterARestart)
{
    ScopedLocale russian("ru_RU.UTF-8");
    TempDirectory save;
    const auto englishTable = Table("En");
    {
        CityReplay replay("MenuLanguage", "Menu", save.Path());
        replay.Play(38);
        auto* dropdown = engine::FindObjectOfType<engine::ui::Dropdown>();
        ASSERT_NE(dropdown, nullptr) << "Settings show the language";
        EXPECT_TRUE(dropdown->IsExpanded()) << "a click opens the list";
        EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"АВТО", "ENGLISH", "РУССКИЙ"}));
        EXPECT_EQ(dropdown->Value(), 0);
        EXPECT_EQ(engine::GameObject::Find("Canvas/Settings/BackButton/Label")->GetComponent<engine::ui::Text>()->GetText(), "Назад");
        replay.Play();
        EXPECT_FALSE(dropdown->IsExpanded());
        EXPECT_EQ(dropdown->Value(), 1);
        ExpectEveryTextIn(englishTable);
        EXPECT_EQ(engine::GameObject::Find("Canvas/Settings/BackButton/Label")->GetComponent<engine::ui::Text>()->GetText(), "Back");
    }
    CityReplay again("MenuSettings", "Menu", save.Path());
    again.Play(14);
    EXPECT_GE(ExpectEveryTextIn(englishTable), 4);
    EXPECT_EQ(engine::FindObjectOfType<engine::ui::Dropdown>()->Value(), 1);
    EXPECT_EQ(engine::FindObjectOfType<engine::ui::Dropdown>()->Options()[0], "AUTO");
}

int Value(PlayerInfoType type) { return PlayerInfoManager::Instance().GetInfoValue(type); }

// A purchase reaches the saved data with what it paid for, so a game killed after it finds the money spent;
// a gain below the save step is saved at the next save point, here the quit of the next run.
TEST(CitySavedValuesTest, ARestartFindsTheValuesAsSavedAlsoAfterTheGameWasKilled)
{
    TempDirectory save;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CityReplay replay("CityIdle", "Game", save.Path());
        replay.Play(5);
        PlayerInfoManager& info = PlayerInfoManager::Instance();
        info.ChangeInfoValue(PlayerInfoType::Money, 1200, false); // a rise past the save step: stored
        info.ChangeInfoValue(PlayerInfoType::Money, -300, false); // a purchase: stored
        info.ChangeInfoValue(PlayerInfoType::Money, 40, false);   // below the step: not yet
        Game::LevelManager::Instance().AddExperience(1300, false); // level 2 with 200 experience
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game was not killed";
    {
        CityReplay replay("CityIdle", "Game", save.Path());
        replay.Play(5);
        EXPECT_EQ(Value(PlayerInfoType::Money), 900);
        EXPECT_EQ(Value(PlayerInfoType::LvL), 2);
        EXPECT_EQ(Value(PlayerInfoType::UpgradePoints), 1);
        EXPECT_EQ(Value(PlayerInfoType::Experience), 0) << "the 200 after the level-up waited for a save point";
        EXPECT_EQ(Value(PlayerInfoType::TotalReceivedMoney), 1240) << "the total is saved by every gain";
        PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::Money, 40, false);
        Game::LevelManager::Instance().AddExperience(200, false);
    }
    CityReplay again("CityIdle", "Game", save.Path());
    again.Play(5);
    EXPECT_EQ(Value(PlayerInfoType::Money), 940) << "the quit saved every value";
    EXPECT_EQ(Value(PlayerInfoType::Experience), 200);
    EXPECT_EQ(Value(PlayerInfoType::LvL), 2);
}

} // namespace
} // namespace app
