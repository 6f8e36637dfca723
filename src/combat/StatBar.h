#pragma once

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "src/character/IBlinkingBar.h"
#include "src/core/CharacterStatDisplay.h"

namespace Game::Combat {

// A screen bar of a stat that blinks on every change. A blink asked for while the bar is hidden plays when
// it is shown again.
class StatBar : public CharacterStatDisplay, public Character::IBlinkingBar {
public:
    static constexpr const char* BlinkTrigger = "Blink";

    bool DoSetColor = false;
    engine::Color BarColor = engine::Color::White();
    float fillAmountPercent = 1.0f;
    bool DoBlink = true;
    engine::Ref<engine::Animator> BlinkingAnimator;

    // The bar's slider: the one set, else the object's own; none disables the bar with an error line.
    engine::ui::Slider* Slider();
    float FillFraction() const { return dx; }
    bool BlinkPending() const { return delayedBlink; }

    void Awake() override;
    void OnEnable() override;

    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;
    void Blink(const engine::Color& blinkingColor);
    void BlinkRed() { Blink(engine::Color::Red()); }
    void BlinkGreen() { Blink(engine::Color::Green()); }
    void BlinkInBarColor() override { Blink(BarColor); }

    static void Declare(engine::Declaration<StatBar>& d);

private:
    engine::Ref<engine::ui::Image> fillImage;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Image> blinkingImage;
    bool delayedBlink = false;
    float dx = 0.0f;
};

} // namespace Game::Combat
