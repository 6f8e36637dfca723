#include "src/ui/localization/LocalizationManager.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "src/core/BaseProfile.h"

#include <algorithm>
#include <stdexcept>

namespace Game::Localization {

namespace {

constexpr LanguageType Languages[] = {LanguageType::En, LanguageType::Ru};

std::string_view LanguageName(LanguageType language) { return language == LanguageType::Ru ? "Ru" : "En"; }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::string replaced;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        replaced.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    replaced.append(text, start);
    text = std::move(replaced);
}

bool OnlySpaces(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

} // namespace

void LocalizationFileManager::InitLocalizationFiles()
{
    files.clear();
    for (LanguageType language : Languages)
        if (std::optional<std::string> text = engine::Resources::LoadText(
                "Localization/" + std::string(LanguageName(language)) + std::string(LocalizationFilePrefix) + ".csv"))
            files.emplace(language, std::move(*text));
}

std::vector<LanguageType> LocalizationFileManager::AvailableLanguages() const
{
    std::vector<LanguageType> available;
    for (LanguageType language : Languages)
        if (files.contains(language))
            available.push_back(language);
    return available;
}

void LocalizationFileManager::FillLanguageDictionary(LanguageType language, Table& into) const
{
    auto file = files.find(language);
    if (file == files.end())
        throw std::runtime_error("Localization file for '" + std::string(LanguageName(language)) + "' not find");
    for (auto& [key, value] : ParseCSVToDict(file->second))
        into.insert_or_assign(key, value);
}

LocalizationFileManager::Table LocalizationFileManager::ParseCSVToDict(std::string_view text)
{
    Table table;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ReplaceAll(line, "\\n", "\n");
        if (OnlySpaces(line))
            continue;
        const std::size_t first = line.find(';');
        std::string key = line.substr(0, first);
        std::string value;
        if (first != std::string::npos) {
            const std::size_t second = line.find(';', first + 1);
            value = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        }
        if (table.contains(key))
            throw std::runtime_error("Found duplicate key: '" + key + ".'");
        table.emplace(std::move(key), std::move(value));
    }
    return table;
}

void LocalizationManager::LanguageParameters::DeclareFields(engine::RecordFields<LanguageParameters>& f)
{
    f.Field("LanguageType", &LanguageParameters::Language).Field("LanguageFont", &LanguageParameters::LanguageFont);
}

void LocalizationManager::Awake()
{
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    transform().SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    fileManager.InitLocalizationFiles();
    ChangeLanguage(BaseProfile::ResolveValue<LanguageType>(CurrentLanguageKey, LanguageType::None));
}

void LocalizationManager::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

LanguageType LocalizationManager::GetAutoLanguage()
{
    const std::string language = engine::Device::Language();
    return language.rfind("ru", 0) == 0 ? LanguageType::Ru : LanguageType::En;
}

void LocalizationManager::ChangeLanguage(LanguageType newLanguage)
{
    currentLanguage = newLanguage == LanguageType::None ? GetAutoLanguage() : newLanguage;
    translations.clear();
    fileManager.FillLanguageDictionary(currentLanguage, translations);
    OnLocalizationIsReady();
    isReady = true;
    BaseProfile::StoreValue(newLanguage, CurrentLanguageKey);
}

std::string LocalizationManager::Translate(const std::string& text)
{
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('~', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        if (OnlySpaces(piece)) {
            result += piece;
            continue;
        }
        auto found = translations.find(piece);
        if (found == translations.end()) {
            engine::Log::Warning("Not found translation for: '" + piece + "'.");
            if (std::find(unusedKeys.begin(), unusedKeys.end(), piece) == unusedKeys.end())
                unusedKeys.push_back(piece);
            return text;
        }
        result += found->second;
    }
    std::erase(result, '\r');
    ReplaceAll(result, "\\n", "\n");
    return result;
}

std::string LocalizationManager::GetFontForCurrentLanguage() const
{
    for (const LanguageParameters& parameters : SpecificParameters)
        if (parameters.Language == currentLanguage && !parameters.LanguageFont.empty())
            return parameters.LanguageFont;
    return StandardFont;
}

void LocalizationManager::Declare(engine::Declaration<LocalizationManager>& d)
{
    d.Field("SpecificParameters", &LocalizationManager::SpecificParameters);
}

ENGINE_REGISTER_TYPE(Game::Localization::LocalizationManager);

} // namespace Game::Localization
