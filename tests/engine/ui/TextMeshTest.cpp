/*
 * Checks the size, anchoring and drawing of text placed in the world. The first tests read the
 * block's size and the geometry built from it without rendering; the last one renders a frame with
 * and without text and counts red pixels.
 */
#include "tests/engine/render/RenderTestScene.h"

#include "engine/ui/TextMesh.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

class TextMeshTest : public ::testing::Test {
protected:
    // The returned reference is to a component on a new game object, so it is good only while that
    // object lives.
    TextMesh& Add(const std::string& value)
    {
        TextMesh* text = GameObject::Create("Label")->AddComponent<TextMesh>();
        text->SetText(value);
        return *text;
    }

    Runtime runtime;
};

TEST_F(TextMeshTest, TheBlockGrowsWithTheTextAndItsCharacterSize)
{
    TextMesh& text = Add("12");
    const Vector2 two = text.Size();
    EXPECT_GT(two.x, 0.0f);
    EXPECT_NEAR(two.y, 1.2f * text.CharacterSize(), 0.1f * text.CharacterSize());
    text.SetText("1234");
    // Glyph widths may differ, so twice the characters need only give twice the width to within a
    // tenth of the first width. Doubling the character size has to scale the height almost
    // exactly.
    EXPECT_NEAR(text.Size().x, 2.0f * two.x, 0.1f * two.x);
    text.SetCharacterSize(2.0f * text.CharacterSize());
    EXPECT_NEAR(text.Size().y, 2.0f * two.y, 1e-4f);
    text.SetText("");
    EXPECT_EQ(text.Size(), Vector2::Zero());
    EffectMesh mesh;
    text.BuildGeometry(EffectView{}, mesh);
    EXPECT_EQ(mesh.QuadCount(), 0u);
}

struct AnchorCase {
    TextAnchor anchor;
    float left, bottom; // of the block, in parts of its size, from the object
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnchorCase.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << EnumName(c.anchor); }

class Anchors : public TextMeshTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, PlaceTheBlockAroundTheObject)
{
    TextMesh& text = Add("+25");
    text.SetAnchor(GetParam().anchor);
    text.transform().SetPosition({5, 0, 0});
    const Vector2 size = text.Size();
    EffectMesh mesh;
    text.BuildGeometry(EffectView{}, mesh);
    // The whole block is one quad, not one per character, and its first vertex is the bottom-left
    // corner. For the upper left that corner is at (5, -height), since the text hangs below the
    // object; for the lower right it is at (5 - width, 0).
    ASSERT_EQ(mesh.QuadCount(), 1u);
    const Vector3 bottomLeft = mesh.Vertices()[0].position;
    EXPECT_NEAR(bottomLeft.x, 5.0f + GetParam().left * size.x, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, GetParam().bottom * size.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Corners, Anchors,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0.0f, -1.0f},
                                           AnchorCase{TextAnchor::MiddleCenter, -0.5f, -0.5f},
                                           AnchorCase{TextAnchor::LowerRight, -1.0f, 0.0f}),
                         [](const auto& info) { return std::string(EnumName(info.param.anchor)); });

using TextMeshDrawing = testing::RenderTest;

TEST_F(TextMeshDrawing, ANumberShowsInTheWorld)
{
    AddCamera();
    // The frame without text has to hold no red at all, so that the red counted later can only
    // come from the label.
    const Image without = RenderFrame();
    GameObject* object = GameObject::Create("Damage");
    object->transform().SetPosition({0, 0, 4});
    TextMesh* text = object->AddComponent<TextMesh>();
    text->SetText("888");
    text->SetCharacterSize(1.0f);
    text->SetColor(Color::Red());
    const Image with = RenderFrame();
    EXPECT_EQ(Count(without, Reddish), 0);
    EXPECT_GT(Count(with, Reddish), 50);
}

} // namespace
} // namespace engine::ui
