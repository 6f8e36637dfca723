#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "src/core/serialization/EnumHandler.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Game::Localization {

ENGINE_ENUM(LanguageType, None = 0, En = 1, Ru = 2);

inline void Describe(Serialization::EnumDescriptor<LanguageType>& d)
{
    d.Name("Managers.Localization.LanguageType")
        .Member("None", LanguageType::None)
        .Member("En", LanguageType::En)
        .Member("Ru", LanguageType::Ru);
}

// The translation tables, one text asset per language under Localization/ ("EnLocalizationFile.csv", ...):
// one "key;translation" per line, "\n" standing for a line break, fields after the second ignored.
class LocalizationFileManager {
public:
    static constexpr std::string_view LocalizationFilePrefix = "LocalizationFile";
    static constexpr std::string_view LocalizationFileExtension = ".csv";
    // Under the game's data directory.
    static constexpr std::string_view LocalizationFilesSavePath = "Localization/";

    using Table = std::unordered_map<std::string, std::string>;
    // A table's pairs in the order of its lines.
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // Loads the table of every language that ships one; a missing one leaves its language out, with a line.
    void InitLocalizationFiles();
    const std::vector<LanguageType>& AvailableLanguages() const { return available; }
    bool HasLanguage(LanguageType language) const { return files.contains(language); }
    // Throws "Localization file for '<language>' not find" for a language without a table.
    void FillLanguageDictionary(LanguageType language, Table& into) const;
    // A key met again keeps its first translation; a damaged table is one line naming `source`, its first
    // duplicate key and how many more there are.
    static Table ParseCSVToDict(std::string_view text, std::string_view source = {});
    static Entries ParseCSVToEntries(std::string_view text, std::string_view source = {});
    // The same format back; a key or translation holding a line break is written with "\n".
    static std::string ParseDictToCSV(const Entries& entries);
    // The table's text as shipped; none when there is none.
    std::optional<std::string> LoadLocalizationFile(LanguageType language) const;
    // Writes the table's file under the data directory (development builds only); false, with a line, when
    // it cannot be written.
    static bool SaveLocalizationFile(LanguageType language, const std::string& text);
    // Adds each of `allKeys` missing from a language's table with an empty translation (and, with
    // `deleteUnusedKeys`, drops the keys not among them), then writes every table. An aid for development.
    void RefreshLocalizationFiles(const std::vector<std::string>& allKeys, bool deleteUnusedKeys) const;

    static std::string FileName(LanguageType language);

private:
    std::unordered_map<LanguageType, std::string> files;
    std::vector<LanguageType> available;
};

// Translates every text the player reads into the current language. Lives for the whole run; later copies
// remove themselves. Keys are whole texts; "~" joins several keys in one text.
class LocalizationManager : public engine::Component {
public:
    static constexpr std::string_view CurrentLanguageKey = "LocalizationCurrentLanguage";
    // Has the Cyrillic letters too.
    static constexpr const char* StandardFont = "DejaVuSans";

    struct LanguageParameters {
        LanguageType Language = LanguageType::None;
        std::string LanguageFont;

        static void DeclareFields(engine::RecordFields<LanguageParameters>& f);
    };

    using LocalizationIsReady = engine::Event<>;
    static inline LocalizationIsReady OnLocalizationIsReady;

    std::vector<LanguageParameters> SpecificParameters;
    // Development builds: the keys asked for and not found are added to every table when the game quits.
    bool WriteUnusedKeysInFiles = false;

    // None before a manager has been made.
    static LocalizationManager* Instance() { return instance.Get(); }

    bool IsReady() const { return isReady; }
    LanguageType GetCurrentLanguageType() const { return currentLanguage; }
    // The player's choice as stored (None: the device's language).
    static LanguageType GetSavedChoice();
    // The text when any of its pieces has no entry (the piece is logged).
    std::string Translate(const std::string& text);
    // The text is a key of the current table.
    bool HasTranslation(const std::string& text) const { return translations.contains(text); }
    std::string GetFontForCurrentLanguage() const { return GetFontForLanguage(currentLanguage); }
    std::string GetFontForLanguage(LanguageType language) const;
    // A language without a table falls back to the device's language (then the first with one), with a line.
    void ChangeLanguage(LanguageType newLanguage);
    const std::vector<LanguageType>& GetAvailableLanguages() const { return fileManager.AvailableLanguages(); }
    // Throws "Not found language name for type: '<type>'." for a type without a name.
    static std::string GetLanguageName(LanguageType language);
    // The device's language: Russian or, for every other language, English.
    static LanguageType GetAutoLanguage();
    const std::vector<std::string>& UnusedKeys() const { return unusedKeys; }
    void WriteUnusedKeys() const;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { WriteUnusedKeys(); }

    static void Declare(engine::Declaration<LocalizationManager>& d);

private:
    static inline engine::Ref<LocalizationManager> instance;

    LocalizationFileManager fileManager;
    LocalizationFileManager::Table translations;
    std::unordered_map<LanguageType, LanguageParameters> typeToParameters;
    std::vector<std::string> keysList;
    std::vector<std::string> unusedKeys;
    LanguageType currentLanguage = LanguageType::None;
    bool isReady = false;
};

} // namespace Game::Localization
