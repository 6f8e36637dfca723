/*
 * Checks how a character stat reaches what the player sees: a slider bar with a blinking overlay,
 * a number, and a screen gauge cut to the health left. The first three tests share the panel that
 * the fixture builds; they push values through a stat or straight into a display, then read back
 * the slider, the text or the animator's trigger. The last three build their own objects, for a
 * display without its parts, a timed refresh and the gauge's geometry.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "src/combat/HealthBar.h"
#include "src/combat/StatBar.h"
#include "src/combat/StatText.h"
#include "src/core/CharacterStat.h"

using namespace engine;
using engine::ui::Image;
using engine::ui::Slider;
using Game::Character::CharacterStat;
using Game::Combat::StatBar;
using Game::Combat::StatText;

namespace {

// A HUD panel holding a health bar (slider, coloured fill, blinking overlay with its animator) and a number.
class StatDisplayTest : public engine::ui::testing::UiTest {
protected:
    StatDisplayTest()
    {
        panel = &AddRect("Panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}).gameObject();
        // The panel stays inactive while its parts are added and wired, so that the displays wake
        // only once slider, animator and colour settings are in place.
        panel->SetActive(false);
        GameObject* barObject = &AddRect("HealthBar", panel, {0, 0}, {0, 0}, {0, 0}, {200, 20}, {10, 10}).gameObject();
        fill = AddRect("Fill", barObject, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>();
        slider = barObject->AddComponent<Slider>();
        slider->SetFillRect(fill->gameObject().GetComponent<ui::RectTransform>());
        GameObject* overlay = &AddRect("Blink", barObject, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}).gameObject();
        overlay->AddComponent<Image>();
        animator = overlay->AddComponent<Animator>();
        animator->SetController("Animation/Blink");
        // The bar is handed neither the slider nor the animator; it has to find the one on its own
        // object and the other below it.
        bar = barObject->AddComponent<StatBar>();
        bar->DoSetColor = true;
        bar->BarColor = Color::Red();
        text = AddRect("Number", panel, {0, 0}, {0, 0}, {0, 0}, {80, 20}, {10, 40}).gameObject().AddComponent<ui::Text>();
        number = text->gameObject().AddComponent<StatText>();
        panel->SetActive(true);
        Frame();
    }

    GameObject* panel = nullptr;
    Image* fill = nullptr;
    Slider* slider = nullptr;
    Animator* animator = nullptr;
    StatBar* bar = nullptr;
    ui::Text* text = nullptr;
    StatText* number = nullptr;
};

TEST_F(StatDisplayTest, TheBarFollowsTheStatWithinItsMaximum)
{
    CharacterStat health("Health", 50.0f, 0.0f);
    health.StatDisplay = bar;
    health.Setup(); // the stat's maximum reaches the display
    EXPECT_EQ(fill->GetColor(), Color::Red());
    // With a maximum of 50, 25 gives 25 / 50 = 0.5 and 10 gives 0.2, while 75 and -10 stop at the
    // ends. The last case follows two out-of-range values, so the slider must also come back from
    // an end.
    const struct {
        float set;
        float shown;
    } cases[] = {{25, 0.5f}, {75, 1.0f}, {-10, 0.0f}, {10, 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        health.Set(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.shown);
    }
    health.Setup(100, 100);
    EXPECT_FLOAT_EQ(bar->max, 100.0f);
    // A full bar now fills only this share of the slider: 100 / 100 * 0.8 = 0.8.
    bar->fillAmountPercent = 0.8f;
    bar->SetCurrent(100);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    bar->Setup(50, 75); // a value above the maximum fills the bar
    EXPECT_FLOAT_EQ(bar->FillFraction(), 1.0f);
}

TEST_F(StatDisplayTest, AChangeBlinksAtOnceOrWhenTheBarIsShownAgain)
{
    CharacterStat health("Health", 100.0f, 0.0f);
    health.StatDisplay = bar;
    health.Change(-10);
    EXPECT_TRUE(animator->IsTriggerSet(StatBar::BlinkTrigger));
    // Cleared by hand, so that the trigger seen after the panel returns can only come from the
    // change made while it was hidden.
    animator->ResetTrigger(StatBar::BlinkTrigger);

    panel->SetActive(false);
    health.Change(-10);
    EXPECT_TRUE(bar->BlinkPending());
    EXPECT_FALSE(animator->IsTriggerSet(StatBar::BlinkTrigger));
    panel->SetActive(true);
    EXPECT_FALSE(bar->BlinkPending());
    EXPECT_TRUE(animator->IsTriggerSet(StatBar::BlinkTrigger));

    health.SetAmount(-10); // a plain set does not blink
    // The trigger is still set from the panel's return; without this reset the last check would
    // fail whatever the second set did.
    animator->ResetTrigger(StatBar::BlinkTrigger);
    health.SetAmount(-10);
    EXPECT_FALSE(animator->IsTriggerSet(StatBar::BlinkTrigger));
}

TEST_F(StatDisplayTest, TheNumberShowsTheValueClampedOnlyWhenBounded)
{
    // A maximum of 0 means no bounds, so -5 is shown as it is. With a maximum of 100, -5 becomes 0
    // and 250 becomes 100. 37.6 shows as 38, so the text is rounded and not cut.
    const struct {
        float max;
        float value;
        const char* shown;
    } cases[] = {{100, -5, "0"}, {0, -5, "-5"}, {100, 37.6f, "38"}, {100, 250, "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        number->max = c.max;
        number->SetCurrent(c.value);
        EXPECT_EQ(text->GetText(), c.shown);
    }
}

TEST_F(StatDisplayTest, ADisplayMissingItsPartsSaysSoAndStops)
{
    LogCapture log;
    GameObject* object = GameObject::Create("Bare");
    object->SetActive(false);
    auto* bare = object->AddComponent<StatBar>();
    // Set before the object wakes, because the colour is applied on waking: the bar then reports
    // the missing fill together with the missing slider and animator.
    bare->DoSetColor = true;
    auto* bareText = object->AddComponent<StatText>();
    object->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find Slider"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't set the color because fillRect is null"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find blinkingAnimator"));
    EXPECT_FALSE(bare->Enabled());
    bareText->SetCurrent(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find Text"));
    EXPECT_FALSE(bareText->Enabled());
}

TEST_F(StatDisplayTest, ASlowDisplayRefreshesItselfOnItsPeriod)
{
    GameObject* object = &AddRect("Slow", nullptr, {0, 0}, {0, 0}, {0, 0}, {80, 20}, {0, 0}).gameObject();
    object->SetActive(false);
    auto* label = object->AddComponent<ui::Text>();
    auto* slow = object->AddComponent<StatText>();
    slow->DoSlowUpdate = true;
    object->SetActive(true);
    slow->current = 42; // set behind the display's back
    Frames(20, 0.02f); // 0.4 s
    EXPECT_EQ(label->GetText(), "");
    // Six more frames bring the time to 0.52 s, so the refresh falls between 0.4 s and 0.52 s
    // after the display wakes.
    Frames(6, 0.02f);
    EXPECT_EQ(label->GetText(), "42");
}

} // namespace

namespace {

// The gauge at 10 % of an 800 x 600 screen: the empty picture 50 x 200, the full one cut to the health with
// a 5-pixel margin that shrinks to nothing at full health.
TEST_F(StatDisplayTest, TheHealthGaugeIsCutToTheHealthLeft)
{
    auto* gauge = GameObject::Create("Gauge")->AddComponent<Game::Combat::HealthBar>();
    // The position is a share of the screen: 0.1 * 800 = 80 and 0.1 * 600 = 60, the corner
    // expected below.
    gauge->PosX = 0.1f;
    gauge->PosY = 0.1f;
    // At 50 the top drops by half of 200, from 60 to 160, and the height is 100 less half of the
    // margin, 97.5. A negative health leaves a sliver of 0.2 pixels, a thousandth of the height,
    // while exactly 0 leaves nothing.
    const struct {
        float health;
        float fullTop;
        float fullHeight;
    } cases[] = {{100, 60, 200}, {50, 160, 97.5f}, {-3, 259.8f, 0.2f}, {0, 260, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        gauge->SetHealth(c.health);
        const Game::Combat::HealthBar::Gauge g = gauge->Layout(800, 600);
        EXPECT_FLOAT_EQ(g.empty.x, 80);
        EXPECT_FLOAT_EQ(g.empty.y, 60);
        EXPECT_FLOAT_EQ(g.empty.height, 200);
        EXPECT_NEAR(g.full.y, c.fullTop, 1e-3f);
        EXPECT_NEAR(g.full.height, c.fullHeight, 1e-3f);
    }
    EXPECT_EQ(Game::Combat::HealthBar::Instance(), gauge);
}

} // namespace
