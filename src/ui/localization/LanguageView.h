#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "src/ui/localization/LocalizationManager.h"

#include <vector>

namespace engine::ui {
class Dropdown;
class Text;
} // namespace engine::ui

namespace Game::Localization {

// The language setting: a drop-down of "AUTO" (the device's language) and the languages that have a table,
// each name written in its own font. Option n is the n-th available language.
class LanguageView : public engine::Component {
public:
    engine::Ref<engine::ui::Dropdown> languageDropdown;
    engine::Ref<engine::ui::Text> languageLabel;

    void Start() override;
    void OnDestroy() override;

    // Applies the drop-down's option (bound to its change).
    void SetLanguage();
    // 0.2 s of real time after the list opens, each option gets the font of the language it names.
    void OpenPanel();

    const std::vector<LanguageType>& Languages() const { return languages; }

    static void Declare(engine::Declaration<LanguageView>& d);

private:
    LanguageType LanguageAt(int option) const;
    // The language whose font writes an option: the first language for "AUTO" and beyond the list.
    LanguageType FontLanguageAt(int option) const;
    void FillOptions();
    void ApplyLabelFont();
    void OnValueChanged(int) { SetLanguage(); }
    engine::Routine ApplyOptionFonts();

    std::vector<LanguageType> languages;
};

} // namespace Game::Localization
