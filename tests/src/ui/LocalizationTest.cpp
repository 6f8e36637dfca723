/*
 * Follows a text from table file to screen: parsing and writing the tables, choosing a language,
 * translating keys, and the labels, feed lines, combo meter and drop-down that show the result.
 * The manager loads its tables when its object is activated, so the stored choice, device locale
 * and data directory must be set before that. The stored choice and the language shown are kept
 * apart: the automatic choice stays stored as None while a real language is displayed. Most tests
 * share a fixture with a temporary preferences store, which goes through a static hook and must be
 * detached again.
 */
#include "src/ui/localization/LocalizationManager.h"

#include "src/combat/combos/ComboManager.h"
#include "src/core/BaseProfile.h"
#include "src/ui/InGameLogManager.h"
#include "src/ui/localization/LanguageView.h"
#include "src/ui/localization/LocalizationUtils.h"
#include "src/ui/localization/LocalizedText.h"

#include "support/EngineTest.h"
#include "support/ScopedLocale.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <stdexcept>
#include <string>

using namespace engine;
using Game::Localization::LanguageType;
using Game::Localization::LocalizationFileManager;
using Game::Localization::LocalizationManager;
using Game::Localization::LocalizedText;

namespace {

// A manager over the fixture tables (English and Russian) with a fresh profile store.
class LocalizationTest : public EngineTest {
protected:
    LocalizationTest()
    {
        EXPECT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok());
        Preferences::Use(store);
    }
    // The body runs before the members are destroyed, so the preferences let go of the store while
    // it still exists.
    ~LocalizationTest() override { Preferences::Detach(); }

    // Parameters are set while the object is inactive, because activation starts the manager at
    // once; callers query it without running a frame.
    LocalizationManager* MakeManager(std::vector<LocalizationManager::LanguageParameters> parameters = {})
    {
        GameObject* object = GameObject::Create("Localization");
        object->SetActive(false);
        auto* manager = object->AddComponent<LocalizationManager>();
        manager->SpecificParameters = std::move(parameters);
        object->SetActive(true);
        return manager;
    }
    // The text is set before activation, since a localized label takes the text it finds as its
    // key.
    ui::Text* MakeText(const std::string& text, bool localized)
    {
        GameObject* object = GameObject::Create("Label");
        object->SetActive(false);
        auto* label = object->AddComponent<ui::Text>();
        label->SetText(text);
        if (localized)
            object->AddComponent<LocalizedText>();
        object->SetActive(true);
        return label;
    }
    // The fallback is En on purpose: a result of None then proves that None was really stored, not
    // that the value is absent.
    static LanguageType StoredChoice()
    {
        return Game::BaseProfile::ResolveValue<LanguageType>(LocalizationManager::CurrentLanguageKey, LanguageType::En);
    }

    // Declared before the store, so it is destroyed after it and the database file is closed
    // before its directory goes.
    TempDirectory dir;
    PreferencesStore store;
};

TEST(LocalizationTableTest, LinesSplitIntoKeyAndTranslation)
{
    // Only the second field is the translation, a line without a separator gets an empty one, and
    // blank lines are skipped, which leaves four keys. A written backslash and n become a line
    // break, while a carriage return at the end stays in the value.
    const auto table = LocalizationFileManager::ParseCSVToDict("A;one\nB;two;ignored\nC\n  \n\nD;x\\ny\r\n");
    EXPECT_EQ(table.at("A"), "one");
    EXPECT_EQ(table.at("B"), "two");
    EXPECT_EQ(table.at("C"), "");
    EXPECT_EQ(table.at("D"), "x\ny\r");
    EXPECT_EQ(table.size(), 4u);
}

// A damaged table still loads: each key keeps its first translation, and the table gives one line that names
// its file and its first duplicate key.
TEST(LocalizationTableTest, DuplicateKeysKeepTheFirstEntryWithOneLinePerTable)
{
    // The second table has three duplicates: A once and B twice. The line names A, the first one
    // met, and counts the other two.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"A;one\nA;two\n", "En.csv: Found duplicate key: 'A.'"},
        {"A;one\nB;x\nA;two\nB;y\nB;z\n", "En.csv: Found duplicate key: 'A.' (and 2 more, the first of each kept)"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto table = LocalizationFileManager::ParseCSVToDict(c.text, "En.csv");
        EXPECT_EQ(table.at("A"), "one");
        // One entry for the whole table, however many keys repeat.
        ASSERT_EQ(log.Entries().size(), 1u) << c.text;
        EXPECT_EQ(log.Entries()[0].message, c.line);
    }
}

TEST(LocalizationTableTest, TheWriterGivesBackWhatTheReaderReads)
{
    // Holds a line break in both key and value and an entry without a translation, the cases a
    // plain line format would lose. Entries keep their order, which a dictionary need not.
    const LocalizationFileManager::Entries entries{{"A", "one"}, {"Two\nlines", "Две\nстроки"}, {"Empty", ""}};
    const std::string text = LocalizationFileManager::ParseDictToCSV(entries);
    // Line breaks are escaped so that each entry stays on one line, and an empty translation still
    // gets its separator.
    EXPECT_EQ(text, "A;one\nTwo\\nlines;Две\\nстроки\nEmpty;\n");
    EXPECT_EQ(LocalizationFileManager::ParseCSVToEntries(text), entries);
}

TEST_F(LocalizationTest, TranslatesKeysAndTildeJoinedPieces)
{
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage(LanguageType::En);
    EXPECT_TRUE(manager->IsReady());
    EXPECT_EQ(manager->Translate("DeathMessage"), "KNOCKED OUT");
    EXPECT_EQ(manager->Translate("Hello"), "Hi\nthere");
    EXPECT_EQ(manager->Translate("Three"), "second");
    // The pieces are DeathMessage, a space and Hello; the blank piece is carried over as it is and
    // not treated as a missing key.
    EXPECT_EQ(manager->Translate("DeathMessage~ ~Hello"), "KNOCKED OUT Hi\nthere");
    // One missing piece leaves the whole text as it was.
    EXPECT_EQ(manager->Translate("DeathMessage~ ~Missing"), "DeathMessage~ ~Missing");
    EXPECT_EQ(manager->Translate("Unknown line"), "Unknown line");
}

TEST_F(LocalizationTest, TheChoiceIsStoredNotTheResolvedLanguage)
{
    LocalizationManager* manager = MakeManager();
    // Nothing has been stored yet, so the device's language is used.
    EXPECT_EQ(manager->GetCurrentLanguageType(), LocalizationManager::GetAutoLanguage());
    manager->ChangeLanguage(LanguageType::Ru);
    EXPECT_EQ(manager->Translate("DeathMessage"), "НОКАУТ");
    // The fallback differs from the expected value here and in the check below, so neither can
    // pass on a missing entry.
    EXPECT_EQ(Game::BaseProfile::ResolveValue<LanguageType>(LocalizationManager::CurrentLanguageKey, LanguageType::None),
              LanguageType::Ru);
    manager->ChangeLanguage(LanguageType::None);
    EXPECT_EQ(manager->GetCurrentLanguageType(), LocalizationManager::GetAutoLanguage());
    EXPECT_EQ(Game::BaseProfile::ResolveValue<LanguageType>(LocalizationManager::CurrentLanguageKey, LanguageType::En),
              LanguageType::None);
}

TEST(LocalizationAutoLanguageTest, RussianDevicesGetRussianAndEveryOtherDeviceEnglish)
{
    // Declared first so that it outlives the setenv calls, which change the environment of the
    // whole process.
    ScopedLocale restore("C");
    const struct {
        const char* locale;
        LanguageType expected;
    } cases[] = {{"ru_RU.UTF-8", LanguageType::Ru}, {"de_DE.UTF-8", LanguageType::En}, {"C", LanguageType::En},
                 {"en_GB.UTF-8", LanguageType::En}};
    for (const auto& c : cases) {
        // LC_ALL takes precedence over the other locale variables, so the machine's own settings
        // do not matter; the last argument overwrites an existing value.
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(LocalizationManager::GetAutoLanguage(), c.expected) << c.locale;
    }
}

TEST_F(LocalizationTest, ALaterCopyRemovesItself)
{
    LocalizationManager* first = MakeManager();
    MakeManager();
    // The step gives the second copy time to go; the instance must still be the first.
    runtime.Step(0.02f);
    EXPECT_EQ(LocalizationManager::Instance(), first);
}

TEST_F(LocalizationTest, DevicesInGermanReadEnglishAndInRussianRussianWhileTheChoiceStaysAutomatic)
{
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {{"de_DE.UTF-8", "KNOCKED OUT"}, {"ru_RU.UTF-8", "НОКАУТ"}};
    for (const auto& c : cases) {
        // Must be in place before the manager is made, as activation is when the automatic
        // language is resolved.
        ScopedLocale locale(c.locale);
        LocalizationManager* manager = MakeManager();
        EXPECT_EQ(manager->Translate("DeathMessage"), c.text) << c.locale;
        // Showing a language must not store it, or the setting would stop following the device.
        EXPECT_EQ(StoredChoice(), LanguageType::None);
        // Removed at once: a manager left over would make the next pass's manager a later copy,
        // which removes itself.
        Object::DestroyImmediate(&manager->gameObject());
    }
}

TEST_F(LocalizationTest, OnlyTheFirstOfTwoJoinedKeysKnownLeavesTheInputAsItWas)
{
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage(LanguageType::En);
    LogCapture log;
    EXPECT_EQ(manager->Translate("DeathMessage~Nowhere"), "DeathMessage~Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Not found translation for: 'Nowhere'."));
    // Only the piece that failed is recorded, neither the joined text nor the piece that was
    // found.
    EXPECT_EQ(manager->UnusedKeys(), std::vector<std::string>{"Nowhere"});
    manager->Translate("Nowhere");
    EXPECT_EQ(manager->UnusedKeys().size(), 1u) << "each missing key once";
}

TEST_F(LocalizationTest, NamesFontsAndTheUpperCase)
{
    LocalizationManager* manager = MakeManager({{LanguageType::Ru, "DejaVuSansCondensed"}, {LanguageType::En, ""}});
    EXPECT_EQ(manager->GetFontForLanguage(LanguageType::Ru), "DejaVuSansCondensed");
    EXPECT_EQ(manager->GetFontForLanguage(LanguageType::En), LocalizationManager::StandardFont);
    // None is not among the parameters, and a language without an entry gets the standard font.
    EXPECT_EQ(manager->GetFontForLanguage(LanguageType::None), LocalizationManager::StandardFont);
    EXPECT_EQ(LocalizationManager::GetLanguageName(LanguageType::None), "Auto");
    EXPECT_EQ(LocalizationManager::GetLanguageName(LanguageType::Ru), "Русский");
    try {
        // The value 9 has no name; the error must carry the number so that the bad value can be
        // traced.
        LocalizationManager::GetLanguageName(static_cast<LanguageType>(9));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not found language name for type: '9'.");
    }
    using Game::Localization::LocalizationUtils;
    EXPECT_EQ(LocalizationUtils::ToUpper("English"), "ENGLISH");
    // Cyrillic letters take two bytes in UTF-8, so a conversion byte by byte would not do. The
    // letter ё lies outside the run from а to я and needs its own case; digits, spaces and hyphens
    // stay.
    EXPECT_EQ(LocalizationUtils::ToUpper("Русский ёжик-яр 5"), "РУССКИЙ ЁЖИК-ЯР 5");
    std::vector<std::string> keys;
    // The text splits into A, a space, an empty piece and B. With the flag set, the two blank
    // pieces are dropped.
    LocalizationUtils::SplitTextOnKeys("A~ ~~B", keys, true);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B"}));
    // Slot 1 receives a value that itself looks like a slot and must stay literal. Slot 2 has no
    // value and is left standing.
    EXPECT_EQ(LocalizationUtils::Format("{1}-{0}-{2}", {"a", "{1}"}), "{1}-a-{2}") << "values are not read again";
}

// A choice without a table (a table taken out in a later version), and one stored as something else, fall back
// to the device's language with one line each.
TEST_F(LocalizationTest, AStoredChoiceThatCannotBeShownFallsBackToTheDevicesLanguage)
{
    ScopedLocale locale("ru_RU.UTF-8");
    // A string that names no language, stored where a language is expected.
    Game::BaseProfile::StoreValue(std::string("Klingon"), LocalizationManager::CurrentLanguageKey);
    {
        // The block ends the first capture and removes the first manager, so the second half
        // counts its own log lines.
        LogCapture log;
        LocalizationManager* manager = MakeManager();
        EXPECT_EQ(manager->GetCurrentLanguageType(), LanguageType::Ru);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        // The unusable entry is replaced by the automatic choice, so the warning does not return
        // at every start.
        EXPECT_EQ(StoredChoice(), LanguageType::None);
        Object::DestroyImmediate(&manager->gameObject());
    }
    TempDirectory data;
    std::filesystem::create_directories(data.Path() / "Localization");
    std::filesystem::copy_file(std::filesystem::path(CITY_TEST_FIXTURES) / "Localization/EnLocalizationFile.csv",
                               data.Path() / "Localization/EnLocalizationFile.csv");
    // Set before the manager is made, since the tables are read at activation. Only the English
    // one exists in this directory.
    Paths::SetDataDirectory(data.Path());
    Game::BaseProfile::StoreValue(LanguageType::Ru, LocalizationManager::CurrentLanguageKey);
    LogCapture log;
    LocalizationManager* manager = MakeManager();
    EXPECT_EQ(manager->GetAvailableLanguages(), std::vector<LanguageType>{LanguageType::En});
    // The device is Russian too, so falling back to its language leads to the same missing table,
    // and the language that has one is shown.
    EXPECT_EQ(manager->GetCurrentLanguageType(), LanguageType::En);
    EXPECT_EQ(manager->Translate("DeathMessage"), "KNOCKED OUT");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Localization: no table Localization/RuLocalizationFile.csv; Ru is left out"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Localization: no table for Ru; En is shown"));
    // Exactly two lines: one for the missing table and one for the choice that could not be shown.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(StoredChoice(), LanguageType::None);
}

TEST_F(LocalizationTest, FixedTextsFollowTheLanguageWithItsFont)
{
    // Created before any manager exists, so it can only be translated once the manager announces
    // its language.
    ui::Text* early = MakeText("DeathMessage", true);
    // Holds the same key without the component, which shows that labels are not translated unless
    // they ask for it.
    ui::Text* plain = MakeText("DeathMessage", false);
    LocalizationManager* manager = MakeManager({{LanguageType::Ru, "DejaVuSansCondensed"}});
    manager->ChangeLanguage(LanguageType::Ru);
    EXPECT_EQ(early->GetText(), "НОКАУТ");
    EXPECT_EQ(early->Font(), "DejaVuSansCondensed");
    EXPECT_EQ(plain->GetText(), "DeathMessage");
    ui::Text* late = MakeText("Hello", true);
    EXPECT_EQ(late->GetText(), "Привет") << "a text enabled after the table is ready reads at once";

    // An inactive label misses the language change and catches up when it is activated again.
    late->gameObject().SetActive(false);
    manager->ChangeLanguage(LanguageType::En);
    EXPECT_EQ(early->GetText(), "KNOCKED OUT");
    EXPECT_EQ(early->Font(), LocalizationManager::StandardFont);
    EXPECT_EQ(late->GetText(), "Привет") << "a hidden text waits";
    late->gameObject().SetActive(true);
    EXPECT_EQ(late->GetText(), "Hi\nthere");
    // The key is still the original text and not a translation, which is what lets the label
    // change language any number of times.
    EXPECT_EQ(late->gameObject().GetComponent<LocalizedText>()->Key(), "Hello");

    // No text is assigned; the component finds the one on its own object, as the last check shows.
    auto* font = plain->gameObject().AddComponent<Game::Localization::LocalizedFont>();
    manager->ChangeLanguage(LanguageType::Ru);
    EXPECT_EQ(plain->Font(), "DejaVuSansCondensed");
    EXPECT_EQ(font->uiText.Get(), plain);
}

// Feed lines in Russian: the preset is translated around the value, a name inside as its own key; a line the
// table holds whole keeps its own entry.
TEST_F(LocalizationTest, FeedLinesAreTranslatedByTheirPreset)
{
    using Game::UI::InGameLogManager;
    using Game::UI::MessageType;
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage(LanguageType::Ru);
    // Starts after the language change, so only lines logged by the lookups themselves are
    // counted.
    LogCapture log;
    EXPECT_EQ(InGameLogManager::TranslateMessage(*manager, MessageType::QuestFinished, "Race"), "«Гонка» выполнено!");
    // A lookup of -500 would find no entry and log a warning, so the empty log proves the number
    // was left alone.
    EXPECT_EQ(InGameLogManager::TranslateMessage(*manager, MessageType::NegativeMoney, "-500"), "Деньги: -500");
    EXPECT_EQ(log.Entries().size(), 0u) << "numbers are not looked up";
    EXPECT_EQ(InGameLogManager::TranslateMessage(*manager, MessageType::QuestFailed, "Race"), "'Гонка' failed!")
        << "a preset without an entry still carries the translated name";
    manager->ChangeLanguage(LanguageType::En);
    // This result does not follow the preset: the table has an entry for the whole finished line,
    // and that wins. Race, in the next check, has none and gets the preset.
    EXPECT_EQ(InGameLogManager::TranslateMessage(*manager, MessageType::QuestFinished, "Derby"), "Derby won!");
    EXPECT_EQ(InGameLogManager::TranslateMessage(*manager, MessageType::QuestFinished, "Race"), "'Race' complete!");
}

TEST_F(LocalizationTest, TheComboMeterReadsInTheLanguageShown)
{
    using Game::Combat::ComboManager;
    // Checked before a manager is made; the meter then falls back to its English wording.
    EXPECT_EQ(ComboManager::MeterText(3, "Fists"), "X3 COMBO with Fists") << "without a translator";
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage(LanguageType::Ru);
    // Wording, word order and the weapon's name all come from the table; only the count is carried
    // over.
    EXPECT_EQ(ComboManager::MeterText(3, "Fists"), "X3 КОМБО: Кулаки");
}

// The language setting over the fixture drop-down, on a Russian device.
class LanguageViewTest : public LocalizationTest {
protected:
    // Builds the drop-down under an inactive parent so that the view is fully wired before it
    // wakes. The frame afterwards lets its start run, so callers see filled options.
    Game::Localization::LanguageView* MakeView()
    {
        GameObject* object = GameObject::Create("LanguageView");
        object->SetActive(false);
        dropdown = Resources::LoadTemplate("Prefabs/Dropdown")->Instantiate(&object->transform())->GetComponent<ui::Dropdown>();
        auto* view = object->AddComponent<Game::Localization::LanguageView>();
        view->languageDropdown = dropdown;
        view->languageLabel = dropdown->transform().Find("Caption")->gameObject().GetComponent<ui::Text>();
        object->SetActive(true);
        Frames(1);
        return view;
    }
    std::string Caption() const { return dropdown->transform().Find("Caption")->gameObject().GetComponent<ui::Text>()->GetText(); }

    // Constructed before the test body runs, so every manager a test makes already sees a Russian
    // device.
    ScopedLocale locale{"ru_RU.UTF-8"};
    ui::Dropdown* dropdown = nullptr;
};

TEST_F(LanguageViewTest, OffersAutoAndEachLanguageAndAppliesAChoiceAtOnce)
{
    // An explicit choice must win over the Russian device, so the view opens in English.
    Game::BaseProfile::StoreValue(LanguageType::En, LocalizationManager::CurrentLanguageKey);
    LocalizationManager* manager = MakeManager({{LanguageType::Ru, "DejaVuSansCondensed"}});
    ui::Text* fixed = MakeText("DeathMessage", true);
    MakeView();
    EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"AUTO", "ENGLISH", "РУССКИЙ"}));
    // Option 0 is the automatic choice and the languages follow from 1, which puts English at 1
    // and Russian at 2.
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(Caption(), "ENGLISH");

    // The choice takes effect within this call; no frame is run before the checks.
    dropdown->SetValue(2);
    EXPECT_EQ(manager->GetCurrentLanguageType(), LanguageType::Ru);
    EXPECT_EQ(fixed->GetText(), "НОКАУТ");
    EXPECT_EQ(StoredChoice(), LanguageType::Ru);
    EXPECT_EQ(dropdown->Options()[0], "АВТО") << "the automatic choice reads in the language shown";
    EXPECT_EQ(Caption(), "РУССКИЙ");

    // Stores None, yet the language shown stays Russian, because that is what the automatic choice
    // resolves to here.
    dropdown->SetValue(0);
    EXPECT_EQ(StoredChoice(), LanguageType::None);
    EXPECT_EQ(manager->GetCurrentLanguageType(), LanguageType::Ru) << "the device speaks Russian";
}

TEST_F(LanguageViewTest, EachOptionIsWrittenInTheFontOfItsLanguageOnceTheListIsOpen)
{
    MakeManager({{LanguageType::Ru, "DejaVuSansCondensed"}, {LanguageType::En, "DejaVuSans-Bold"}});
    MakeView();
    EXPECT_EQ(Caption(), "АВТО");
    EXPECT_EQ(dropdown->OptionLabel(0)->GetText(), "АВТО");
    dropdown->Show();
    // Five frames make 0.1 s, half of the time the view waits before it sets the fonts.
    Frames(5, 0.02f);
    EXPECT_NE(dropdown->OptionLabel(2)->Font(), "DejaVuSansCondensed") << "0.2 s have not passed";
    // Brings the total to 0.3 s, past the wait.
    Frames(10, 0.02f);
    // The automatic option uses the first language's font, English here, although Russian is the
    // language shown.
    EXPECT_EQ(dropdown->OptionLabel(0)->Font(), "DejaVuSans-Bold") << "the first language writes AUTO";
    EXPECT_EQ(dropdown->OptionLabel(1)->Font(), "DejaVuSans-Bold");
    EXPECT_EQ(dropdown->OptionLabel(2)->Font(), "DejaVuSansCondensed");
}

// Option n is the n-th language that has a table, not the language numbered n.
TEST_F(LanguageViewTest, WithATableMissingTheOptionsAreTheLanguagesThatHaveOne)
{
    TempDirectory data;
    std::filesystem::create_directories(data.Path() / "Localization");
    // The new data directory replaces the fixtures for prefabs as well, so the drop-down template
    // has to be copied along with the table.
    std::filesystem::create_directories(data.Path() / "Prefabs");
    const std::filesystem::path fixtures(CITY_TEST_FIXTURES);
    std::filesystem::copy_file(fixtures / "Localization/RuLocalizationFile.csv", data.Path() / "Localization/RuLocalizationFile.csv");
    std::filesystem::copy_file(fixtures / "Prefabs/Dropdown.json", data.Path() / "Prefabs/Dropdown.json");
    Paths::SetDataDirectory(data.Path());
    LocalizationManager* manager = MakeManager();
    MakeView();
    EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"АВТО", "РУССКИЙ"}));
    // With both tables Russian would be option 2; without the English one it moves up to 1. Using
    // the option number as the language's number would pick the wrong language.
    dropdown->SetValue(1);
    EXPECT_EQ(manager->GetCurrentLanguageType(), LanguageType::Ru);
    EXPECT_EQ(StoredChoice(), LanguageType::Ru);
}

// In development builds the keys asked for and not found join every table, with empty translations, when the
// game quits; the entries already there keep their order.
TEST_F(LocalizationTest, TheDevelopmentAidAddsTheMissingKeysToTheTables)
{
    if (!CITY_DEVELOPMENT_TOOLS)
        GTEST_SKIP() << "development builds only";
    TempDirectory data;
    std::filesystem::create_directories(data.Path() / "Localization");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // manager reads it. B stands before A to show that the order is kept and not sorted.
    std::ofstream(data.Path() / "Localization/EnLocalizationFile.csv") << "B;bee\nA;ay\n";
    Paths::SetDataDirectory(data.Path());
    LocalizationManager* manager = MakeManager();
    manager->WriteUnusedKeysInFiles = true;
    manager->ChangeLanguage(LanguageType::En);
    manager->Translate("New key");
    // This key contains the separator and would be read back as a different key, so the expected
    // files do not have it.
    manager->Translate("Semi;colon");
    // The tables are written on quit, so the files are read only after this call.
    runtime.SendApplicationQuit();
    const auto read = [&](const char* file) {
        std::ifstream in(data.Path() / "Localization" / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_EQ(read("EnLocalizationFile.csv"), "B;bee\nA;ay\nNew key;\n");
    // There was no Russian table before. It is created with the missing key alone; the English
    // entries are not copied into it.
    EXPECT_EQ(read("RuLocalizationFile.csv"), "New key;\n");
}

} // namespace
