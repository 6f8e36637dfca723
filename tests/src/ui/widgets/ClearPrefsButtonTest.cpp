#include "src/ui/widgets/ClearPrefsButton.h"

#include "support/EngineTest.h"
#include "support/TestProfile.h"

#include "engine/core/Data.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/prefs/Preferences.h"

#include <fstream>
#include <sstream>
#include <string>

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
    Paths::SetDataDirectory(CITY_ASSETS_DIR);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu").IsValid());
    Frames(1);
    GameObject* wipe = GameObject::Find("Canvas/ClearSavedDataButton");
    ASSERT_NE(wipe, nullptr);
    Preferences::SetInt("PrivacyPolicyAcceptedKey", 1);
    Preferences::SetString("Loadout", "{}");
    wipe->GetComponent<ui::Button>()->Click();
    EXPECT_FALSE(Preferences::HasKey("PrivacyPolicyAcceptedKey"));
    EXPECT_FALSE(Preferences::HasKey("Loadout"));
}

// The button is compiled in only with CITY_DEVELOPMENT_TOOLS: the release preset must leave it out, and a
// build configured without a preset gets no developer tools either.
TEST(DevelopmentToolsBuildOption, TheReleasePresetLeavesTheToolsOutAndTheDevelopmentPresetHasThem)
{
    const std::string source = std::string(CITY_ASSETS_DIR) + "/..";
    std::string error;
    const auto presets = DataDocument::Load(source + "/CMakePresets.json", &error);
    ASSERT_TRUE(presets) << error;
    std::string release, dev;
    const DataNode configure = presets->Root()["configurePresets"];
    for (std::size_t i = 0; i < configure.Size(); ++i) {
        const std::string name = configure[i]["name"].AsString();
        const std::string value = configure[i]["cacheVariables"]["CITY_DEVELOPMENT_TOOLS"].AsString("unset");
        if (name == "release")
            release = value;
        else if (name == "dev")
            dev = value;
    }
    EXPECT_EQ(release, "OFF");
    EXPECT_EQ(dev, "ON");

    std::ifstream lists(source + "/CMakeLists.txt");
    std::stringstream text;
    text << lists.rdbuf();
    const std::string all = text.str();
    const std::size_t option = all.find("option(CITY_DEVELOPMENT_TOOLS ");
    ASSERT_NE(option, std::string::npos);
    const std::string line = all.substr(option, all.find('\n', option) - option);
    EXPECT_TRUE(line.ends_with(" OFF)")) << line;
}

} // namespace
