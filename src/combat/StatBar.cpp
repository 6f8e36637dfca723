/*
 * Shows a stat as a slider's fill and flashes an image over it through an animator trigger. Awake
 * finds the images that the later calls use; each missing part costs its own effect and an error
 * line, not the rest of the bar.
 */
#include "src/combat/StatBar.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Game::Combat {

namespace {
const int BlinkId = engine::Animator::StringToHash(StatBar::BlinkTrigger);
}

engine::ui::Slider* StatBar::Slider() { return Part(slider, "Can't find Slider"); }

void StatBar::Awake()
{
    if (DoSetColor) {
        engine::ui::Slider* bar = Slider();
        engine::ui::RectTransform* fillRect = bar ? bar->FillRect() : nullptr;
        if (!fillRect)
            engine::Log::Error("Can't set the color because fillRect is null");
        else if (!(fillImage = fillRect->gameObject().GetComponent<engine::ui::Image>()))
            engine::Log::Error("Can't set the color because can't find Image");
        else
            fillImage->SetColor(BarColor);
    }
    if (!BlinkingAnimator)
        BlinkingAnimator = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (!BlinkingAnimator)
        engine::Log::Error("Can't find blinkingAnimator");
    else if (!(blinkingImage = BlinkingAnimator->gameObject().GetComponent<engine::ui::Image>()))
        engine::Log::Error("Can't find blinkingImage");
    // The base comes last, so the images are already looked up whatever it does.
    CharacterStatDisplay::Awake();
}

void StatBar::OnEnable()
{
    if (!delayedBlink)
        return;
    // Cleared before the call, because Blink may set it again.
    delayedBlink = false;
    // The image still holds the colour given when the blink was put off.
    if (engine::ui::Image* image = blinkingImage.Get())
        Blink(image->GetColor());
}

// With current 50, max 200 and fillAmountPercent 0.8, dx is 0.25 and the slider gets 0.2;
// FillFraction keeps the unscaled 0.25.
void StatBar::UpdateDisplayValue()
{
    // A stat without a bound fills the bar while it holds anything.
    dx = max > 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : (current > 0.0f ? 1.0f : 0.0f);
    if (engine::ui::Slider* bar = Slider())
        bar->SetValue(dx * fillAmountPercent);
}

void StatBar::OnChanged(float)
{
    if (DoBlink)
        Blink(BarColor);
}

void StatBar::Blink(const engine::Color& blinkingColor)
{
    engine::Animator* animator = BlinkingAnimator.Get();
    engine::ui::Image* image = blinkingImage.Get();
    if (!animator || !image)
        return;
    // Set even while hidden, since OnEnable reads this colour back.
    if (DoSetColor)
        image->SetColor(blinkingColor.WithAlpha(0.0f));
    // One flag serves all the blinks missed while hidden: they play as a single blink.
    if (IsActiveAndEnabled())
        animator->SetTrigger(BlinkId);
    else
        delayedBlink = true;
}

void StatBar::Declare(engine::Declaration<StatBar>& d)
{
    d.Inherit<CharacterStatDisplay>()
        .Field("DoSetColor", &StatBar::DoSetColor)
        .Field("BarColor", &StatBar::BarColor)
        .Field("fillAmountPercent", &StatBar::fillAmountPercent)
        .Field("slider", &StatBar::slider)
        .Field("DoBlink", &StatBar::DoBlink)
        .Field("BlinkingAnimator", &StatBar::BlinkingAnimator);
}

ENGINE_REGISTER_TYPE(Game::Combat::StatBar);

} // namespace Game::Combat
