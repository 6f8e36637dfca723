#include "src/ui/localization/LocalizationManager.h"

#include "src/core/BaseProfile.h"

#include "support/EngineTest.h"
#include "support/TestProfile.h"


#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

using namespace engine;
using Game::Localization::LanguageType;
using Game::Localization::LocalizationFileManager;
using Game::Localization::LocalizationManager;

namespace {

// A manager over the fixture tables (English and Russian) with a fresh profile store.
class LocalizationTest : public EngineTest {
protected:
    LocalizationManager* MakeManager()
    {
        return GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    }

    TestProfile profile;
};

TEST(LocalizationTableTest, LinesSplitIntoKeyAndTranslation)
{
    const auto table = LocalizationFileManager::ParseCSVToDict("A;one\nB;two;ignored\nC\n  \n\nD;x\\ny\r\n");
    EXPECT_EQ(table.at("A"), "one");
    EXPECT_EQ(table.at("B"), "two");
    EXPECT_EQ(table.at("C"), "");
    EXPECT_EQ(table.at("D"), "x\ny\r");
    EXPECT_EQ(table.size(), 4u);
}

TEST(LocalizationTableTest, ADuplicateKeyStopsTheLoad)
{
    try {
        LocalizationFileManager::ParseCSVToDict("A;one\nA;two\n");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Found duplicate key: 'A.'");
    }
}

TEST_F(LocalizationTest, TranslatesKeysAndTildeJoinedPieces)
{
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage(LanguageType::En);
    EXPECT_TRUE(manager->IsReady());
    EXPECT_EQ(manager->Translate("DeathMessage"), "KNOCKED OUT");
    EXPECT_EQ(manager->Translate("Hello"), "Hi\nthere");
    EXPECT_EQ(manager->Translate("Three"), "second");
    EXPECT_EQ(manager->Translate("DeathMessage~ ~Hello"), "KNOCKED OUT Hi\nthere");
    // One missing piece leaves the whole text as it was.
    EXPECT_EQ(manager->Translate("DeathMessage~ ~Missing"), "DeathMessage~ ~Missing");
    EXPECT_EQ(manager->Translate("Unknown line"), "Unknown line");
}

TEST_F(LocalizationTest, TheChoiceIsStoredNotTheResolvedLanguage)
{
    LocalizationManager* manager = MakeManager();
    EXPECT_EQ(manager->GetCurrentLanguageType(), LocalizationManager::GetAutoLanguage());
    manager->ChangeLanguage(LanguageType::Ru);
    EXPECT_EQ(manager->Translate("DeathMessage"), "НОКАУТ");
    EXPECT_EQ(Game::BaseProfile::ResolveValue<LanguageType>(LocalizationManager::CurrentLanguageKey, LanguageType::None),
              LanguageType::Ru);
    manager->ChangeLanguage(LanguageType::None);
    EXPECT_EQ(manager->GetCurrentLanguageType(), LocalizationManager::GetAutoLanguage());
    EXPECT_EQ(Game::BaseProfile::ResolveValue<LanguageType>(LocalizationManager::CurrentLanguageKey, LanguageType::En),
              LanguageType::None);
}

TEST(LocalizationAutoLanguageTest, RussianDevicesGetRussianAndEveryOtherDeviceEnglish)
{
    const char* saved = std::getenv("LC_ALL");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    const struct {
        const char* locale;
        LanguageType expected;
    } cases[] = {{"ru_RU.UTF-8", LanguageType::Ru}, {"de_DE.UTF-8", LanguageType::En}, {"C", LanguageType::En},
                 {"en_GB.UTF-8", LanguageType::En}};
    for (const auto& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(LocalizationManager::GetAutoLanguage(), c.expected) << c.locale;
    }
    if (previous)
        setenv("LC_ALL", previous->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(LocalizationTest, ALaterCopyRemovesItself)
{
    LocalizationManager* first = MakeManager();
    MakeManager();
    runtime.Step(0.02f);
    EXPECT_EQ(LocalizationManager::Instance(), first);
}

} // namespace
