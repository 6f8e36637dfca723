// The HUD's stat bars of the game's interface template: a change flashes the bar's overlay through its clip,
// which runs on unscaled time, so the flash plays while the game is paused too.
#include "src/combat/StatBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/src/input/WidgetTestScene.h"
#include "support/TestProfile.h"

#include <algorithm>

using namespace engine;

namespace {

class HudStatBarTest : public Game::GlobalComponent::testkit::WidgetTest {
protected:
    HudStatBarTest()
    {
        // The data directory has to be set before the interface template is loaded from it.
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/UI"))->SetName("UI");
        Frame();
    }
    // The time scale is global, and a failed assertion can leave the test while it is zero, so it
    // is put back here for the tests that follow.
    ~HudStatBarTest() override { Time::SetTimeScale(1.0f); }

    TestProfile profile;
};

TEST_F(HudStatBarTest, AChangeFlashesTheBarAndTheFlashFadesEvenWhilePaused)
{
    for (const char* bar : {"StaminaBar", "HealthBar"}) {
        SCOPED_TRACE(bar);
        // The overlay is a child of the bar, while the StatBar component sits on the bar itself,
        // hence the step back to the parent below.
        Transform* object = GameObject::Find(std::string("UI/Canvas/Game/Stats/") + bar)->transform().Find("Blink");
        ASSERT_NE(object, nullptr);
        const ui::Image* overlay = object->gameObject().GetComponent<ui::Image>();
        auto* display = object->Parent()->gameObject().GetComponent<Game::Combat::StatBar>();
        ASSERT_NE(display, nullptr);
        Time::SetTimeScale(0.0f);
        EXPECT_EQ(overlay->GetColor().a, 0.0f);
        display->Blink(display->BarColor);
        // The flash rises and falls within the 30 frames, so the peak is tracked on each frame;
        // the last value alone could not tell a finished flash from one that never came.
        float brightest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Frame();
            brightest = std::max(brightest, overlay->GetColor().a);
        }
        EXPECT_GT(brightest, 0.5f) << "the overlay never flashed";
        EXPECT_EQ(overlay->GetColor().a, 0.0f) << "the flash stayed on";
        Time::SetTimeScale(1.0f);
    }
}

} // namespace
