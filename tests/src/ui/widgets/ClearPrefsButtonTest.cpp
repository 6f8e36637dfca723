/*
 * Checks that a press removes saved preferences, first with a bare component called by operation
 * name, then with the button found in the loaded menu scene. Both tests write values, press, and
 * look for the keys.
 */
#include "src/ui/widgets/ClearPrefsButton.h"

#include "support/EngineTest.h"
#include "support/TestProfile.h"

#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/prefs/Preferences.h"


using namespace engine;
using Game::ClearPrefsButton;

namespace {

class ClearPrefsButtonTest : public EngineTest {
protected:
    TestProfile profile;
};

TEST_F(ClearPrefsButtonTest, ClickWipesEverySavedValueThePrivacyAcceptanceIncluded)
{
    ASSERT_TRUE(ClearPrefsButton::Available()) << "the tests are built with the development tools";
    // An int, a string and a float, with and without the version prefix, so a wipe by type or by
    // prefix would leave something behind.
    Preferences::SetInt("PrivacyPolicyAcceptedKey", 1);
    Preferences::SetString("v1_3_Money", "120");
    Preferences::SetFloat("v1_3_Volume", 0.5f);
    auto* button = GameObject::Create("Wipe")->AddComponent<ClearPrefsButton>();
    Frames(1);
    ASSERT_TRUE(button != nullptr && button->gameObject().ActiveInHierarchy());

    ASSERT_TRUE(button->CallOperation("Click"));
    for (const char* key : {"PrivacyPolicyAcceptedKey", "v1_3_Money", "v1_3_Volume"})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
}

// The menu of a development build offers the button; pressing it wipes the saved data there and then.
TEST_F(ClearPrefsButtonTest, TheMenuOfADevelopmentBuildOffersItAndItsPressWipesTheSavedData)
{
    // The data directory has to be set before the scene is loaded from it.
    Paths::SetDataDirectory(CITY_ASSETS_DIR);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu").IsValid());
    Frames(1);
    GameObject* wipe = GameObject::Find("Canvas/ClearSavedDataButton");
    ASSERT_NE(wipe, nullptr);
    // Written after the menu has loaded, so only the click stands between the write and the check.
    Preferences::SetInt("PrivacyPolicyAcceptedKey", 1);
    Preferences::SetString("Loadout", "{}");
    wipe->GetComponent<ui::Button>()->Click();
    EXPECT_FALSE(Preferences::HasKey("PrivacyPolicyAcceptedKey"));
    EXPECT_FALSE(Preferences::HasKey("Loadout"));
}

} // namespace
