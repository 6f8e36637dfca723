#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "src/core/serialization/EnumHandler.h"

#include <string>
#include <string_view>
#include <unordered_map>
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

// The translation tables, one text asset per language ("EnLocalizationFile", ...): one "key;translation" per
// line, "\n" in a translation standing for a line break.
class LocalizationFileManager {
public:
    static constexpr std::string_view LocalizationFilePrefix = "LocalizationFile";

    using Table = std::unordered_map<std::string, std::string>;

    // Loads the table of every language that ships one.
    void InitLocalizationFiles();
    std::vector<LanguageType> AvailableLanguages() const;
    // Throws "Localization file for '<language>' not find" for a language without a table.
    void FillLanguageDictionary(LanguageType language, Table& into) const;
    // Throws "Found duplicate key: '<key>.'" when a key occurs twice.
    static Table ParseCSVToDict(std::string_view text);

private:
    std::unordered_map<LanguageType, std::string> files;
};

// Translates every text the player reads into the current language. Lives for the whole run; later copies
// remove themselves. Keys are whole texts; "~" joins several keys in one text.
class LocalizationManager : public engine::Component {
public:
    static constexpr std::string_view CurrentLanguageKey = "LocalizationCurrentLanguage";
    static constexpr const char* StandardFont = "DejaVuSans";

    struct LanguageParameters {
        LanguageType Language = LanguageType::None;
        std::string LanguageFont;

        static void DeclareFields(engine::RecordFields<LanguageParameters>& f);
    };

    using LocalizationIsReady = engine::Event<>;
    static inline LocalizationIsReady OnLocalizationIsReady;

    std::vector<LanguageParameters> SpecificParameters;

    // None before a manager has been made.
    static LocalizationManager* Instance() { return instance.Get(); }

    bool IsReady() const { return isReady; }
    LanguageType GetCurrentLanguageType() const { return currentLanguage; }
    // The text when any of its pieces has no entry (the piece is logged).
    std::string Translate(const std::string& text);
    std::string GetFontForCurrentLanguage() const;
    void ChangeLanguage(LanguageType newLanguage);
    // The device's language: Russian or, for every other language, English.
    static LanguageType GetAutoLanguage();

    void Awake() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<LocalizationManager>& d);

private:
    static inline engine::Ref<LocalizationManager> instance;

    LocalizationFileManager fileManager;
    LocalizationFileManager::Table translations;
    std::vector<std::string> unusedKeys;
    LanguageType currentLanguage = LanguageType::None;
    bool isReady = false;
};

} // namespace Game::Localization
