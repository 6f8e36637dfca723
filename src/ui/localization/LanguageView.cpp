/*
 * Ties the language drop-down to the LocalizationManager. Start takes the available languages,
 * fills the options, selects the saved choice and only then subscribes to changes. A change runs
 * SetLanguage, which switches the language; the manager's ready event then calls FillOptions so
 * that the automatic option is translated anew. Option numbers are one above the indexes in
 * `languages`, because option 0 is the automatic choice.
 */
#include "src/ui/localization/LanguageView.h"

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/ui/localization/LocalizationUtils.h"

#include <algorithm>

namespace Game::Localization {

namespace {
constexpr const char* AutoOption = "AUTO";
constexpr float OptionFontDelay = 0.2f;
} // namespace

void LanguageView::Start()
{
    LocalizationManager* manager = LocalizationManager::Instance();
    engine::ui::Dropdown* dropdown = languageDropdown.Get();
    if (!manager || !dropdown) {
        engine::Log::Error("LanguageView: no {}", manager ? "drop-down" : "LocalizationManager");
        return;
    }
    languages = manager->GetAvailableLanguages();
    FillOptions();
    const auto chosen = std::find(languages.begin(), languages.end(), LocalizationManager::GetSavedChoice());
    // With languages {En, Ru}, a saved Ru has index 1 and selects option 2. A saved None is not in
    // the list and selects option 0. No notice is sent, since showing the saved choice must not
    // apply it again.
    dropdown->SetValueWithoutNotify(chosen == languages.end() ? 0 : static_cast<int>(chosen - languages.begin()) + 1);
    ApplyLabelFont();
    dropdown->OnValueChanged() += {this, &LanguageView::OnValueChanged};
    dropdown->OnShow() += {this, &LanguageView::OpenPanel};
    // "AUTO" reads in the language shown.
    LocalizationManager::OnLocalizationIsReady += {this, &LanguageView::FillOptions};
}

// The event is static and outlives this view, so the handler has to be taken off here.
void LanguageView::OnDestroy() { LocalizationManager::OnLocalizationIsReady -= {this, &LanguageView::FillOptions}; }

void LanguageView::FillOptions()
{
    LocalizationManager* manager = LocalizationManager::Instance();
    engine::ui::Dropdown* dropdown = languageDropdown.Get();
    if (!manager || !dropdown)
        return;
    std::vector<std::string> options{manager->Translate(AutoOption)};
    for (LanguageType language : languages)
        options.push_back(LocalizationUtils::ToUpper(LocalizationManager::GetLanguageName(language)));
    dropdown->SetOptions(std::move(options));
}

LanguageType LanguageView::LanguageAt(int option) const
{
    // Option 0 and numbers past the list give None, which ChangeLanguage takes as the device's
    // language.
    return option >= 1 && option <= static_cast<int>(languages.size()) ? languages[static_cast<std::size_t>(option - 1)]
                                                                      : LanguageType::None;
}

LanguageType LanguageView::FontLanguageAt(int option) const
{
    const LanguageType language = LanguageAt(option);
    if (language != LanguageType::None || languages.empty())
        return language;
    // The automatic option has no language of its own, so it borrows the first one's font. With no
    // languages at all, None is passed on above.
    return languages.front();
}

void LanguageView::SetLanguage()
{
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager || !languageDropdown)
        return;
    manager->ChangeLanguage(LanguageAt(languageDropdown->Value()));
    ApplyLabelFont();
}

void LanguageView::ApplyLabelFont()
{
    LocalizationManager* manager = LocalizationManager::Instance();
    if (manager && languageLabel && languageDropdown)
        languageLabel->SetFont(manager->GetFontForLanguage(FontLanguageAt(languageDropdown->Value())));
}

void LanguageView::OpenPanel() { StartRoutine(ApplyOptionFonts()); }

engine::Routine LanguageView::ApplyOptionFonts()
{
    // Real time keeps running while game time is stopped, so the fonts also arrive in a paused
    // game. The manager and drop-down are looked up after the wait because either may have gone
    // meanwhile.
    co_await engine::WaitForSecondsRealtime(OptionFontDelay);
    LocalizationManager* manager = LocalizationManager::Instance();
    engine::ui::Dropdown* dropdown = languageDropdown.Get();
    if (!manager || !dropdown)
        co_return;
    for (int option = 0; option < static_cast<int>(dropdown->OptionToggles().size()); ++option)
        if (engine::ui::Text* label = dropdown->OptionLabel(option))
            label->SetFont(manager->GetFontForLanguage(FontLanguageAt(option)));
}

void LanguageView::Declare(engine::Declaration<LanguageView>& d)
{
    d.Field("languageDropdown", &LanguageView::languageDropdown).Field("languageLabel", &LanguageView::languageLabel);
}

ENGINE_REGISTER_TYPE(Game::Localization::LanguageView);

} // namespace Game::Localization
