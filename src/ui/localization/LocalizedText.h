#pragma once

#include "engine/core/GameObject.h"
#include "src/ui/localization/LocalizationManager.h"

#include <string>

namespace engine::ui {
class Text;
} // namespace engine::ui

namespace Game::Localization {

// A fixed text of the interface: the text widget's initial text is its key, translated (with the language's
// font) whenever it is enabled and at every change of language.
class LocalizedText : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void TranslateText();
    // The widget's text as it reads now.
    std::string GetText() const;
    const std::string& Key() const { return keyString; }

    static void Declare(engine::Declaration<LocalizedText>&) {}

private:
    engine::Ref<engine::ui::Text> text;
    std::string keyString;
};

// A text widget whose words come from elsewhere (names, numbers, lines made in code) but whose font follows the
// current language: from the running manager (`inGlobalContext`) or the one given.
class LocalizedFont : public engine::Component {
public:
    bool inGlobalContext = true;
    engine::Ref<LocalizationManager> localizationManager;
    engine::Ref<engine::ui::Text> uiText;

    // Finds its text widget when none is given, then applies the font.
    void PostResolved();
    void ApplyFont();

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<LocalizedFont>& d);
};

} // namespace Game::Localization
