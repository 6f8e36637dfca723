/*
 * Loads one text table per language, picks the language to show and translates texts through its
 * table. LocalizationFileManager keeps the raw file texts and parses them; LocalizationManager
 * keeps the parsed table of the current language in `translations`. Awake must load the files
 * before ChangeLanguage, which looks among them, refills the table, raises OnLocalizationIsReady
 * and saves the choice. Translate collects the keys it could not find, and WriteUnusedKeys can add
 * those to the files in development builds.
 */
#include "src/ui/localization/LocalizationManager.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "src/core/BaseProfile.h"
#include "src/ui/localization/LocalizationUtils.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <unordered_set>

namespace Game::Localization {

namespace {

// The order here becomes the order of the available languages, and with it the choice of the last
// fallback. A language not listed gets no table.
constexpr LanguageType Languages[] = {LanguageType::En, LanguageType::Ru};

std::string MemberName(LanguageType language) { return std::string(engine::EnumName(language)); }

} // namespace

std::string LocalizationFileManager::FileName(LanguageType language)
{
    return MemberName(language) + std::string(LocalizationFilePrefix) + std::string(LocalizationFileExtension);
}

void LocalizationFileManager::InitLocalizationFiles()
{
    files.clear();
    available.clear();
    for (LanguageType language : Languages) {
        const std::string path = std::string(LocalizationFilesSavePath) + FileName(language);
        if (std::optional<std::string> text = engine::Resources::LoadText(path)) {
            // `files` and `available` grow together, so a listed language has its text loaded.
            files.emplace(language, std::move(*text));
            available.push_back(language);
        } else {
            engine::Log::Warning("Localization: no table {}; {} is left out", path, MemberName(language));
        }
    }
}

// Throws when the language has no loaded text, so callers check HasLanguage first. Entries are
// added over what `into` holds, so an old table must be cleared beforehand.
void LocalizationFileManager::FillLanguageDictionary(LanguageType language, Table& into) const
{
    auto file = files.find(language);
    if (file == files.end())
        throw std::runtime_error("Localization file for '" + MemberName(language) + "' not find");
    for (auto& [key, value] : ParseCSVToDict(file->second, std::string(LocalizationFilesSavePath) + FileName(language)))
        into.insert_or_assign(key, value);
}

LocalizationFileManager::Table LocalizationFileManager::ParseCSVToDict(std::string_view text, std::string_view source)
{
    Table table;
    for (auto& [key, value] : ParseCSVToEntries(text, source))
        table.emplace(std::move(key), std::move(value));
    return table;
}

// Reads one entry per line and keeps the file's order, which a Table does not promise;
// RefreshLocalizationFiles needs it to write the lines back in place.
LocalizationFileManager::Entries LocalizationFileManager::ParseCSVToEntries(std::string_view text, std::string_view source)
{
    Entries entries;
    std::unordered_set<std::string> keys;
    std::string firstDuplicate;
    int duplicates = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a line break. `start` then becomes text.size() + 1, which ends
        // the loop.
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        // Done after the split, so a written "\n" becomes a break inside the value and does not
        // cut the line in two.
        LocalizationUtils::ReplaceAll(line, "\\n", "\n");
        if (LocalizationUtils::StringIsWhiteSpaces(line))
            continue;
        const std::size_t first = line.find(';');
        std::string key = line.substr(0, first);
        std::string value;
        // "PLAY;Go;note" gives key "PLAY" and value "Go"; text after the second semicolon is not
        // read. A line without a semicolon is a key with an empty value.
        if (first != std::string::npos) {
            const std::size_t second = line.find(';', first + 1);
            value = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        }
        // The first entry of a key wins. Repeats are only counted, so a file gives one warning:
        // three repeats name the first and report 2 more.
        if (!keys.insert(key).second) {
            if (duplicates++ == 0)
                firstDuplicate = key;
            continue;
        }
        entries.emplace_back(std::move(key), std::move(value));
    }
    if (duplicates > 0)
        engine::Log::Warning("{}: Found duplicate key: '{}.'{}", source.empty() ? "Localization" : source, firstDuplicate,
                             duplicates > 1 ? " (and " + std::to_string(duplicates - 1) + " more, the first of each kept)" : "");
    return entries;
}

std::string LocalizationFileManager::ParseDictToCSV(const Entries& entries)
{
    std::string text;
    for (const auto& [key, value] : entries) {
        std::string line = key + ";" + value;
        // Line breaks turn back into the two characters "\n", the reverse of the parser's step, so
        // an entry stays on one line.
        LocalizationUtils::ReplaceAll(line, "\n", "\\n");
        text += line;
        text += '\n';
    }
    return text;
}

std::optional<std::string> LocalizationFileManager::LoadLocalizationFile(LanguageType language) const
{
    auto file = files.find(language);
    if (file == files.end())
        return std::nullopt;
    return file->second;
}

// Writes only in builds with CITY_DEVELOPMENT_TOOLS; in others it returns false and touches
// nothing.
bool LocalizationFileManager::SaveLocalizationFile(LanguageType language, const std::string& text)
{
#if CITY_DEVELOPMENT_TOOLS
    const std::filesystem::path path = engine::Paths::DataDirectory() / LocalizationFilesSavePath / FileName(language);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    // Tested after close, so a failure while flushing the last data counts too.
    if (file)
        return true;
    engine::Log::Error("Localization: {} could not be written", path.string());
#else
    (void)language;
    (void)text;
#endif
    return false;
}

// Works on the texts held since InitLocalizationFiles, not on a fresh read from disk. A language
// without a table starts from an empty list, so its file gets just the given keys.
void LocalizationFileManager::RefreshLocalizationFiles(const std::vector<std::string>& allKeys, bool deleteUnusedKeys) const
{
    const std::unordered_set<std::string> wanted(allKeys.begin(), allKeys.end());
    for (LanguageType language : Languages) {
        const std::optional<std::string> text = LoadLocalizationFile(language);
        Entries entries = text ? ParseCSVToEntries(*text, FileName(language)) : Entries();
        if (deleteUnusedKeys)
            std::erase_if(entries, [&](const auto& entry) { return !wanted.contains(entry.first); });
        for (const std::string& key : allKeys) {
            // A key holding ";" cannot be written as one.
            const bool present = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
            // A new key is added with an empty value, to be filled in by hand. Existing entries
            // keep their values.
            if (!present && key.find(';') == std::string::npos)
                entries.emplace_back(key, std::string());
        }
        SaveLocalizationFile(language, ParseDictToCSV(entries));
    }
}

void LocalizationManager::LanguageParameters::DeclareFields(engine::RecordFields<LanguageParameters>& f)
{
    // The Language member goes by the name "LanguageType" in the declared data.
    f.Field("LanguageType", &LanguageParameters::Language).Field("LanguageFont", &LanguageParameters::LanguageFont);
}

void LocalizationManager::Awake()
{
    // A second manager, as when a scene holding one loads again, removes its own object and leaves
    // the first in charge.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    // Detached first, so that the object kept across scenes is a root and does not depend on a
    // parent.
    transform().SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // When a language is listed twice, the later entry wins.
    for (const LanguageParameters& parameters : SpecificParameters)
        typeToParameters.insert_or_assign(parameters.Language, parameters);
    fileManager.InitLocalizationFiles();
    currentLanguage = LanguageType::None;
    ChangeLanguage(GetSavedChoice());
}

void LocalizationManager::OnDestroy()
{
    // A duplicate destroyed from Awake also comes through here and must not clear the surviving
    // manager.
    if (instance.Get() == this)
        instance = nullptr;
}

// None stands for the automatic choice, whether it was saved, nothing was saved or the stored
// value is unusable.
LanguageType LocalizationManager::GetSavedChoice()
{
    const std::string key(CurrentLanguageKey);
    if (!BaseProfile::HasKey(key))
        return LanguageType::None;
    try {
        return BaseProfile::GetValue<LanguageType>(key);
    } catch (const BaseProfile::NullValueStoredExeption&) {
        engine::Log::Warning("Localization: the stored {} is not a language; the device's language is used", key);
        return LanguageType::None;
    }
}

LanguageType LocalizationManager::GetAutoLanguage()
{
    // Only the exact code "ru" selects Russian; other device languages get English.
    return engine::Device::Language() == "ru" ? LanguageType::Ru : LanguageType::En;
}

std::string LocalizationManager::GetLanguageName(LanguageType language)
{
    switch (language) {
    case LanguageType::None: return "Auto";
    case LanguageType::En: return "English";
    case LanguageType::Ru: return "Русский";
    }
    // Reached only by a number outside the enum, since each named value returns above.
    throw std::runtime_error("Not found language name for type: '" + std::to_string(static_cast<int>(language)) + "'.");
}

void LocalizationManager::ChangeLanguage(LanguageType newLanguage)
{
    LanguageType language = newLanguage == LanguageType::None ? GetAutoLanguage() : newLanguage;
    if (!fileManager.HasLanguage(language)) {
        const std::vector<LanguageType>& available = GetAvailableLanguages();
        // Without a table for the wanted language, the device's language is tried, then the first
        // available one. With Ru wanted, an English device and only an En table, En is shown. With
        // no tables, the language stays and texts come out untranslated.
        LanguageType fallback = fileManager.HasLanguage(GetAutoLanguage()) ? GetAutoLanguage()
                                : available.empty()                        ? language
                                                                           : available.front();
        engine::Log::Warning("Localization: no table for {}; {} is shown", MemberName(language),
                             available.empty() ? std::string("every text untranslated") : MemberName(fallback));
        // None is saved in place of the missing language, so the next start follows the device
        // again.
        newLanguage = LanguageType::None;
        language = fallback;
    }
    currentLanguage = language;
    translations.clear();
    if (fileManager.HasLanguage(language))
        fileManager.FillLanguageDictionary(currentLanguage, translations);
    // Raised after the table is filled, because listeners translate their texts from it straight
    // away.
    OnLocalizationIsReady();
    isReady = true;
    // The choice is stored, not the language it led to, so an automatic choice stays automatic.
    BaseProfile::StoreValue(newLanguage, CurrentLanguageKey);
}

// Splits the text into keys and the white space between them, and joins the translations with that
// space kept.
std::string LocalizationManager::Translate(const std::string& text)
{
    keysList.clear();
    LocalizationUtils::SplitTextOnKeys(text, keysList, false);
    std::string result;
    for (const std::string& piece : keysList) {
        if (LocalizationUtils::StringIsWhiteSpaces(piece)) {
            result += piece;
            continue;
        }
        auto found = translations.find(piece);
        if (found == translations.end()) {
            engine::Log::Warning("Not found translation for: '" + piece + "'.");
            // Each missing key is noted once, however often its text is shown.
            if (std::find(unusedKeys.begin(), unusedKeys.end(), piece) == unusedKeys.end())
                unusedKeys.push_back(piece);
            // One missing piece gives back the whole text as it came, even if earlier pieces were
            // found, so no half-translated text appears.
            return text;
        }
        result += found->second;
    }
    // Files with Windows line ends leave a carriage return at the end of a value, which would
    // otherwise reach the screen.
    std::erase(result, '\r');
    LocalizationUtils::ReplaceAll(result, "\\n", "\n");
    return result;
}

// A language without an entry, or with an empty font name, uses StandardFont.
std::string LocalizationManager::GetFontForLanguage(LanguageType language) const
{
    auto found = typeToParameters.find(language);
    return found != typeToParameters.end() && !found->second.LanguageFont.empty() ? found->second.LanguageFont : StandardFont;
}

// Despite its name, the list holds keys that were asked for and not found. They are added with
// deletion off, so entries already in the files stay.
void LocalizationManager::WriteUnusedKeys() const
{
    if (CITY_DEVELOPMENT_TOOLS && WriteUnusedKeysInFiles && !unusedKeys.empty())
        fileManager.RefreshLocalizationFiles(unusedKeys, false);
}

void LocalizationManager::Declare(engine::Declaration<LocalizationManager>& d)
{
    d.Field("SpecificParameters", &LocalizationManager::SpecificParameters)
        .Field("WriteUnusedKeysInFiles", &LocalizationManager::WriteUnusedKeysInFiles);
}

ENGINE_REGISTER_TYPE(Game::Localization::LocalizationManager);

} // namespace Game::Localization
