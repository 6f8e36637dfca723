// The HUD's on-screen controls as the UI template lays them out: every button, stick and wheel shows a picture,
// and a vehicle's get-out button stands clear of the shop and weapon buttons that stay on screen while driving.
#include "engine/core/Data.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using engine::DataDocument;
using engine::DataNode;

namespace {

// Gives the fields of the first component of that type, or an empty node when there is none.
// Callers index straight into the result, so they rely on a missing field reading as an empty
// string or zero.
DataNode Component(const DataNode& node, const std::string& type)
{
    const DataNode components = node["components"];
    for (std::size_t i = 0; i < components.Size(); ++i)
        if (components[i]["type"].AsString() == type)
            return components[i]["fields"];
    return {};
}

// Asked separately because Component returns an empty node both for an absent component and for
// one without fields.
bool HasComponent(const DataNode& node, const std::string& type)
{
    const DataNode components = node["components"];
    for (std::size_t i = 0; i < components.Size(); ++i)
        if (components[i]["type"].AsString() == type)
            return true;
    return false;
}

// Every node below `node`, with its path from it.
void Walk(const DataNode& node, const std::string& path, const std::function<void(const DataNode&, const std::string&)>& visit)
{
    // The parent is visited before its children. Names are joined with slashes, giving paths such
    // as UI/Game/ShopButton, and the root goes by the name the caller passes.
    visit(node, path);
    const DataNode children = node["children"];
    for (std::size_t i = 0; i < children.Size(); ++i)
        Walk(children[i], path + "/" + children[i]["name"].AsString(), visit);
}

// The picture may sit on the control itself or on a direct child; deeper descendants do not count.
bool ShowsAPicture(const DataNode& node)
{
    if (!Component(node, "engine.ui.Image")["sprite"].AsString().empty())
        return true;
    const DataNode children = node["children"];
    for (std::size_t i = 0; i < children.Size(); ++i)
        if (!Component(children[i], "engine.ui.Image")["sprite"].AsString().empty())
            return true;
    return false;
}

// A rectangle anchored at the canvas's top-right corner, in canvas units from that corner.
struct TopRightRect {
    float left, right, bottom, top;
    // The comparisons are strict, so rectangles that only share an edge do not overlap: -100 to
    // -50 stands clear of -50 to 0.
    bool Overlaps(const TopRightRect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// Takes the anchored position as the centre. Position (-100, -50) with size (80, 40) gives left
// -140, right -60, bottom -70 and top -30. The size delta is the real size only while both anchors
// are the same point.
TopRightRect RectOf(const DataNode& node)
{
    const DataNode rect = Component(node, "RectTransform");
    const float x = rect["anchoredPosition"][std::size_t{0}].AsFloat(), y = rect["anchoredPosition"][std::size_t{1}].AsFloat();
    const float w = rect["sizeDelta"][std::size_t{0}].AsFloat() / 2, h = rect["sizeDelta"][std::size_t{1}].AsFloat() / 2;
    return {x - w, x + w, y - h, y + h};
}

// Both anchors must be exactly the corner; 1 has an exact float value, so comparing with == is
// sound here.
bool AnchoredTopRight(const DataNode& node)
{
    const DataNode rect = Component(node, "RectTransform");
    return rect["anchorMin"][std::size_t{0}].AsFloat() == 1 && rect["anchorMin"][std::size_t{1}].AsFloat() == 1 &&
           rect["anchorMax"][std::size_t{0}].AsFloat() == 1 && rect["anchorMax"][std::size_t{1}].AsFloat() == 1;
}

class HudControlsTest : public ::testing::Test {
protected:
    HudControlsTest()
    {
        std::string error;
        document = DataDocument::Load(std::string(CITY_ASSETS_DIR) + "/Prefabs/UI.json", &error);
        // A constructor cannot use ASSERT, so a failed load is only recorded here and each test
        // asserts the document before reading it.
        EXPECT_TRUE(document) << error;
    }

    // Empty when loading failed; dereferencing it then would be undefined.
    std::optional<DataDocument> document;
};

TEST_F(HudControlsTest, EveryButtonStickAndWheelShowsAPicture)
{
    ASSERT_TRUE(document);
    int controls = 0;
    Walk(document->Root(), "UI", [&](const DataNode& node, const std::string& path) {
        // The closing slash leaves out the Controls node itself and lets through its descendants
        // at any depth.
        if (path.find("/Game/Controls/") == std::string::npos)
            return;
        if (!HasComponent(node, "engine.ui.Button") && !HasComponent(node, "Game.GlobalComponent.Joystick") &&
            !HasComponent(node, "Game.GlobalComponent.Wheel"))
            return;
        ++controls;
        EXPECT_TRUE(ShowsAPicture(node)) << path << " is a blank box";
    });
    // Without a minimum count, a renamed path or component type would match nothing and the test
    // would pass without checking a control.
    EXPECT_GT(controls, 20);
}

TEST_F(HudControlsTest, TheGetOutButtonsStandClearOfTheShopAndWeaponButtons)
{
    ASSERT_TRUE(document);
    std::vector<TopRightRect> kept;
    std::vector<std::pair<std::string, TopRightRect>> getOut;
    Walk(document->Root(), "UI", [&](const DataNode& node, const std::string& path) {
        // Get-out buttons anchored elsewhere are skipped, because their coordinates start from
        // another point and cannot be compared with these.
        if (path.ends_with("/Game/ShopButton") || path.ends_with("/Game/ChooseWeaponButton"))
            kept.push_back(RectOf(node));
        else if (path.ends_with("/GetOutButton") && AnchoredTopRight(node))
            getOut.emplace_back(path, RectOf(node));
    });
    // Exactly two matches are required, so a renamed or duplicated button fails here and does not
    // quietly change what the loop compares.
    ASSERT_EQ(kept.size(), 2u);
    ASSERT_FALSE(getOut.empty());
    for (const auto& [path, rect] : getOut)
        for (const TopRightRect& other : kept)
            EXPECT_FALSE(rect.Overlaps(other)) << path;
}

} // namespace
