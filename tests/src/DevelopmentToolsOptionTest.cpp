// The developer's tools are a build option: the release preset leaves them out, the development preset has them.
#include "engine/core/Data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace engine;

namespace {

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
