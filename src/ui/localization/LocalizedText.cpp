/*
 * Two components that keep a text widget in step with the current language. Both listen to the
 * manager's static event only while enabled, and both also apply themselves on being enabled.
 * LocalizedText remembers the widget's first text as its key and sets words and font;
 * LocalizedFont sets the font alone.
 */
#include "src/ui/localization/LocalizedText.h"

#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Game::Localization {

void LocalizedText::Awake()
{
    // The key has to be read before the first TranslateText, which overwrites the widget's text
    // with the translation.
    text = gameObject().GetComponent<engine::ui::Text>();
    if (text)
        keyString = text->GetText();
}

void LocalizedText::OnEnable()
{
    // The subscription serves a manager that becomes ready later, the direct call below one that
    // is ready already.
    LocalizationManager::OnLocalizationIsReady += {this, &LocalizedText::TranslateText};
    if (LocalizationManager* manager = LocalizationManager::Instance(); manager && manager->IsReady())
        TranslateText();
}

void LocalizedText::OnDisable() { LocalizationManager::OnLocalizationIsReady -= {this, &LocalizedText::TranslateText}; }

void LocalizedText::TranslateText()
{
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager || !text)
        return;
    text->SetText(manager->Translate(keyString));
    text->SetFont(manager->GetFontForCurrentLanguage());
}

std::string LocalizedText::GetText() const { return text ? text->GetText() : std::string(); }

void LocalizedFont::PostResolved()
{
    // A widget that was assigned beforehand is kept.
    if (!uiText)
        uiText = gameObject().GetComponent<engine::ui::Text>();
    ApplyFont();
}

void LocalizedFont::ApplyFont()
{
    // The manager is looked up on each call; without one the widget keeps its font.
    LocalizationManager* manager = inGlobalContext ? LocalizationManager::Instance() : localizationManager.Get();
    if (manager && uiText)
        uiText->SetFont(manager->GetFontForCurrentLanguage());
}

void LocalizedFont::OnEnable()
{
    LocalizationManager::OnLocalizationIsReady += {this, &LocalizedFont::ApplyFont};
    // Goes through PostResolved so that a missing widget is looked up first.
    PostResolved();
}

void LocalizedFont::OnDisable() { LocalizationManager::OnLocalizationIsReady -= {this, &LocalizedFont::ApplyFont}; }

void LocalizedFont::Declare(engine::Declaration<LocalizedFont>& d)
{
    d.Field("inGlobalContext", &LocalizedFont::inGlobalContext)
        .Field("localizationManager", &LocalizedFont::localizationManager)
        .Field("uiText", &LocalizedFont::uiText);
}

ENGINE_REGISTER_TYPE(Game::Localization::LocalizedText);
ENGINE_REGISTER_TYPE(Game::Localization::LocalizedFont);

} // namespace Game::Localization
