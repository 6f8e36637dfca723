/*
 * Checks the quads that line, trail and sprite renderers build, first as plain vertices and then
 * as pixels of a rendered frame. The geometry tests add a component to a fresh object, call
 * BuildGeometry with a fixed view and read the mesh back, four vertices to a quad. Trails also
 * need runtime steps, since they record their points as frames pass. One test builds the three
 * components from JSON text and reads their fields back. The drawing tests at the end go through a
 * camera instead and judge single pixels by colour.
 */
#include "RenderTestScene.h"

#include "engine/core/ObjectBuilder.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Seen from far along -z, so the bands lie in the x-y plane.
const EffectView FromFront{{0, 0, -100}, Vector3::Right(), Vector3::Up(), Vector3::Forward()};

// Midpoint between corners a and b of one quad. Quad n owns vertices 4n to 4n + 3; in lines and
// trails 0 and 1 form its start edge, 2 and 3 its end edge. Middle(mesh, 1, 2, 3) thus averages
// vertices 6 and 7, the point where the second quad ends.
Vector3 Middle(const EffectMesh& mesh, std::size_t quad, int a, int b)
{
    return (mesh.Vertices()[quad * 4 + a].position + mesh.Vertices()[quad * 4 + b].position) * 0.5f;
}

class EffectGeometry : public ::testing::Test {
protected:
    template <typename T>
    T& Add(const Vector3& position = Vector3::Zero())
    {
        GameObject* object = GameObject::Create("Effect");
        object->transform().SetPosition(position);
        return *object->AddComponent<T>();
    }

    // GoogleTest makes a new fixture for each test, so each has its own Runtime; the trail tests
    // call Step on it to let time pass.
    Runtime runtime;
};

TEST_F(EffectGeometry, ALineIsOneQuadPerSegmentWithItsWidthsAndColours)
{
    LineRenderer& line = Add<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    line.SetStartWidth(1.0f);
    line.SetEndWidth(0.0f);
    line.ColorGradient().colorKeys = {{0.0f, Color::Red()}, {1.0f, Color::Blue()}};
    EffectMesh mesh;
    line.BuildGeometry(FromFront, mesh);
    ASSERT_EQ(mesh.QuadCount(), 2u);
    const auto& v = mesh.Vertices();
    EXPECT_NEAR(Vector3::Distance(v[0].position, v[1].position), 1.0f, 1e-4f); // start width
    // Width runs over the whole length, not per segment: the second quad starts at x = 2 of 4,
    // where 1 falling to 0 has reached 0.5.
    EXPECT_NEAR(Vector3::Distance(v[4].position, v[5].position), 0.5f, 1e-4f); // halfway along
    EXPECT_NEAR(Vector3::Distance(v[6].position, v[7].position), 0.0f, 1e-4f); // end width
    EXPECT_EQ(v[0].color, EffectMesh::Pack(Color::Red()));
    EXPECT_EQ(v[6].color, EffectMesh::Pack(Color::Blue()));
    EXPECT_NEAR(Middle(mesh, 1, 2, 3).x, 4.0f, 1e-4f);
    for (const EffectVertex& vertex : v)
        EXPECT_NEAR(vertex.position.z, 0.0f, 1e-4f); // facing the view
}

// endX is where the last quad ends; it is not read when quads is 0.
struct ProgressCase {
    float progress;
    std::size_t quads;
    float endX;
};
// EffectGeometry is already a Test, so the parameters come through WithParamInterface;
// TestWithParam would add a second Test base.
class LineProgress : public EffectGeometry, public ::testing::WithParamInterface<ProgressCase> {};

// The material's "_Progress" reveals the line from its first point.
TEST_P(LineProgress, DrawsThatFractionOfItsLength)
{
    LineRenderer& line = Add<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    auto material = std::make_shared<Material>();
    material->SetFloat("_Progress", GetParam().progress);
    line.SetSharedMaterial(material);
    EffectMesh mesh;
    line.BuildGeometry(FromFront, mesh);
    ASSERT_EQ(mesh.QuadCount(), GetParam().quads);
    // With no quads, QuadCount() - 1 would reach Middle as a huge unsigned index.
    if (GetParam().quads > 0) {
        EXPECT_NEAR(Middle(mesh, mesh.QuadCount() - 1, 2, 3).x, GetParam().endX, 1e-4f);
    }
}

// The line is 4 long. Progress 0.25 ends at x = 1, inside the first segment, so the second quad is
// missing; 0.75 ends at x = 3 and cuts the second segment in half.
INSTANTIATE_TEST_SUITE_P(Fractions, LineProgress,
                         ::testing::Values(ProgressCase{0.0f, 0, 0.0f}, ProgressCase{0.25f, 1, 1.0f},
                                           ProgressCase{0.75f, 2, 3.0f}, ProgressCase{1.0f, 2, 4.0f}));

// A renderer's property block wins over its shared material, which stays as it was.
TEST_F(EffectGeometry, APropertyBlocksProgressAndColourOverrideTheMaterial)
{
    LineRenderer& line = Add<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    auto material = std::make_shared<Material>();
    material->SetFloat("_Progress", 1.0f);
    material->SetColor(Color::Red());
    line.SetSharedMaterial(material);
    MaterialPropertyBlock block;
    // A quarter of 4 ends inside the first segment, so a single quad proves the block's value was
    // used; the material's 1.0 would give two.
    block.SetFloat("_Progress", 0.25f);
    block.SetColor("_Color", Color::Green());
    line.SetPropertyBlock(block);
    EffectMesh mesh;
    line.BuildGeometry(FromFront, mesh);
    EXPECT_EQ(mesh.QuadCount(), 1u);
    EXPECT_EQ(line.DrawnColor(), Color::Green());
    EXPECT_FLOAT_EQ(material->GetFloat("_Progress"), 1.0f);

    // An empty block takes the overrides away, so the material's own red counts again.
    line.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_EQ(line.DrawnColor(), Color::Red());
}

TEST_F(EffectGeometry, ALineInLocalSpaceFollowsItsObject)
{
    LineRenderer& line = Add<LineRenderer>({10, 0, 0});
    line.SetUseWorldSpace(false);
    // Local points are carried by the object: {0, 3, 0} on an object at x = 10 is drawn at {10, 3,
    // 0}, and the world bounds must move with it.
    line.SetPositions({{0, 0, 0}, {0, 3, 0}});
    EffectMesh mesh;
    line.BuildGeometry(FromFront, mesh);
    ASSERT_EQ(mesh.QuadCount(), 1u);
    EXPECT_NEAR(Middle(mesh, 0, 0, 1).x, 10.0f, 1e-4f);
    EXPECT_NEAR(Middle(mesh, 0, 2, 3).y, 3.0f, 1e-4f);
    Bounds bounds;
    ASSERT_TRUE(line.GetWorldBounds(bounds));
    EXPECT_NEAR(bounds.center.x, 10.0f, 1e-4f);
}

TEST_F(EffectGeometry, ALineWithFewerThanTwoPointsDrawsNothing)
{
    LineRenderer& line = Add<LineRenderer>();
    line.SetPositions({{1, 2, 3}, {4, 5, 6}});
    // Shrinking keeps the first point and drops the second. An index past the end, such as 5,
    // reads as zero.
    line.SetPositionCount(1);
    EXPECT_EQ(line.GetPosition(0), Vector3(1, 2, 3));
    EXPECT_EQ(line.GetPosition(5), Vector3::Zero());
    EffectMesh mesh;
    line.BuildGeometry(FromFront, mesh);
    EXPECT_EQ(mesh.QuadCount(), 0u);
    Bounds bounds;
    EXPECT_FALSE(line.GetWorldBounds(bounds));
}

TEST_F(EffectGeometry, ATrailRecordsThePathAndForgetsOldPoints)
{
    TrailRenderer& trail = Add<TrailRenderer>();
    trail.SetTime(1.0f);
    trail.SetMinVertexDistance(0.5f);
    // Points fall at x = 0.25, 0.75, 1.25, 1.75 and 2.25, on the odd frames. After frame 10 the
    // last two are 0.75 s and 0.25 s old; the one at 1.25 is 1.25 s old, past the 1 s limit, and
    // gone.
    for (int frame = 1; frame <= 10; ++frame) {
        trail.transform().SetPosition({0.25f * static_cast<float>(frame), 0, 0});
        runtime.Step(0.25f);
    }
    // Points every 0.5 m (every other frame), of the last second.
    ASSERT_EQ(trail.PositionCount(), 2);
    EXPECT_EQ(trail.GetPosition(0), Vector3(1.75f, 0, 0));
    EXPECT_EQ(trail.GetPosition(1), Vector3(2.25f, 0, 0));

    // Moved without a step, so no point is recorded here. The drawn trail still begins at the
    // object: 2.75 to 2.25, then 2.25 to 1.75.
    trail.transform().SetPosition({2.75f, 0, 0});
    EffectMesh mesh;
    trail.BuildGeometry(FromFront, mesh);
    ASSERT_EQ(mesh.QuadCount(), 2u); // from the object back to the oldest point
    EXPECT_NEAR(Middle(mesh, 0, 0, 1).x, 2.75f, 1e-4f);
    EXPECT_NEAR(Middle(mesh, 1, 2, 3).x, 1.75f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(mesh.Vertices()[0].position, mesh.Vertices()[1].position), trail.StartWidth(), 1e-4f);
}

TEST_F(EffectGeometry, ATrailThatStopsEmittingFadesOutAndClearEmptiesIt)
{
    TrailRenderer& trail = Add<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        trail.transform().SetPosition({static_cast<float>(frame), 0, 0});
        runtime.Step(0.1f);
    }
    EXPECT_EQ(trail.PositionCount(), 3);
    trail.SetEmitting(false);
    runtime.Step(0.1f);
    EXPECT_EQ(trail.PositionCount(), 3);
    // One step of 0.3 s leaves the newest point only 0.4 s old, within its 0.5 s; the second takes
    // all three past it.
    runtime.Step(0.3f);
    runtime.Step(0.3f);
    EXPECT_EQ(trail.PositionCount(), 0);

    trail.SetEmitting(true);
    runtime.Step(0.1f);
    EXPECT_EQ(trail.PositionCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
    // The object moves while its trail is empty, and switching it off and on must not bring in a
    // point, or a streak could join the old place to the new.
    trail.transform().SetPosition({9, 0, 0});
    trail.gameObject().SetActive(false);
    trail.gameObject().SetActive(true); // taken again from a pool
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST_F(EffectGeometry, ASpriteIsItsTexturesSizeInTheObjectsPlane)
{
    SpriteRenderer& sprite = Add<SpriteRenderer>({0, 1, 0});
    sprite.SetSprite(std::make_shared<Texture2D>(200, 50));
    sprite.transform().SetEulerAngles({0, 90, 0});
    // 200 by 50 pixels come out as 2 by 0.5 units, so the default is 100 pixels a unit. Centred on
    // y = 1, the sprite spans 0.75 to 1.25, and the quarter turn lays its width along z although
    // the view looks that way: it does not turn to face the viewer.
    EXPECT_EQ(sprite.Size(), Vector2(2.0f, 0.5f));
    EffectMesh mesh;
    sprite.BuildGeometry(FromFront, mesh);
    ASSERT_EQ(mesh.QuadCount(), 1u);
    const auto& v = mesh.Vertices();
    EXPECT_NEAR(v[0].position.y, 0.75f, 1e-4f);
    EXPECT_NEAR(v[2].position.y, 1.25f, 1e-4f);
    EXPECT_NEAR(std::abs(v[2].position.z - v[0].position.z), 2.0f, 1e-4f); // turned about y
}

TEST_F(EffectGeometry, FieldsComeFromData)
{
    Paths::SetDataDirectory(CITY_ASSETS_DIR);
    auto document = DataDocument::Parse(R"({"name": "Fx", "components": [
        {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 2, 3]], "useWorldSpace": false,
            "startWidth": 0.3, "endWidth": 0.1, "sortingOrder": 2,
            "colorGradient": {"colorKeys": [{"time": 0, "color": [1, 0, 0, 1]}]}}},
        {"type": "TrailRenderer", "fields": {"time": 2, "startWidth": 0.5, "endWidth": 0.2,
            "minVertexDistance": 0.3, "emitting": false}},
        {"type": "SpriteRenderer", "fields": {"sprite": "Textures/SoftDot", "color": [0, 1, 0, 1],
            "pixelsPerUnit": 16, "sortingOrder": -1}}]})");
    ASSERT_TRUE(document.has_value());
    ObjectBuilder builder(false, SceneManager::GetActiveScene().Handle(), "test");
    GameObject& object = builder.Build(document->Root(), nullptr);
    builder.ReadFields();
    builder.Activate();
    // Put back before the assertions below, as a failing ASSERT leaves the test at once and would
    // skip it.
    Paths::SetDataDirectory({});

    const LineRenderer* line = object.GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    EXPECT_FALSE(line->UseWorldSpace());
    EXPECT_FLOAT_EQ(line->StartWidth(), 0.3f);
    EXPECT_FLOAT_EQ(line->EndWidth(), 0.1f);
    EXPECT_EQ(line->SortingOrder(), 2);
    // The cast is sound because the component itself is not const, only this pointer to it. With a
    // single key at time 0, the gradient stays red at 0.5 as well.
    EXPECT_EQ(const_cast<LineRenderer*>(line)->ColorGradient().Evaluate(0.5f), Color::Red());

    const TrailRenderer* trail = object.GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->Time(), 2.0f);
    EXPECT_FLOAT_EQ(trail->StartWidth(), 0.5f);
    EXPECT_FLOAT_EQ(trail->EndWidth(), 0.2f);
    EXPECT_FLOAT_EQ(trail->MinVertexDistance(), 0.3f);
    EXPECT_FALSE(trail->Emitting());

    const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetColor(), Color::Green());
    EXPECT_EQ(sprite->SortingOrder(), -1);
    EXPECT_EQ(sprite->Size(), Vector2(2, 2)); // the 32-pixel texture at 16 pixels a metre
}

using EffectDrawing = testing::RenderTest;

// Of two sprites in the same place the higher sorting order is drawn over the other, whichever is nearer.
TEST_F(EffectDrawing, SortingOrderPutsSpritesInFrontOfOneAnother)
{
    AddCamera();
    auto add = [](const Color& color, float z, int order) {
        GameObject* object = GameObject::Create("Sprite");
        object->transform().SetPosition({0, 0, z});
        SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetColor(color);
        sprite->SetSortingOrder(order);
    };
    // Red lies 0.1 farther along z but has the higher order, so a renderer sorting by distance
    // alone would show green here.
    add(Color::Red(), 3.0f, 1);
    add(Color::Green(), 2.9f, 0);
    EXPECT_TRUE(Reddish(RenderFrame().GetPixel(Width / 2, Height / 2)));
}

// The main texture's scale and offset pick the part of the picture drawn: here the right half of a texture
// whose left half is red and right half green (two texels each, so filtering mixes no red in).
TEST_F(EffectDrawing, TheMaterialsTextureScaleAndOffsetPickThePartOfThePictureDrawn)
{
    AddCamera();
    auto texture = std::make_shared<Texture2D>(4, 1);
    for (int x = 0; x < 4; ++x)
        texture->SetPixel(x, 0, x < 2 ? Color::Red() : Color::Green());
    texture->Apply();
    GameObject* object = GameObject::Create("Sheet");
    object->transform().SetPosition({0, 0, 3});
    SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
    Material& material = sprite->GetMaterial();
    material.SetMainTexture(texture);
    // Six pixels left of the middle, because red and green meet at the centre, where filtering
    // would mix them.
    EXPECT_TRUE(Reddish(RenderFrame().GetPixel(Width / 2 - 6, Height / 2)));
    // Scale 0.5 and offset 0.5 turn a coordinate u into 0.5u + 0.5, so the sprite's 0 to 1 covers
    // 0.5 to 1 of the texture, its green half.
    material.SetTextureScale("_MainTex", {0.5f, 1.0f});
    material.SetTextureOffset("_MainTex", {0.5f, 0.0f});
    EXPECT_TRUE(Greenish(RenderFrame().GetPixel(Width / 2 - 6, Height / 2)));
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.0f));
    EXPECT_EQ(material.Clone()->GetTextureScale("_MainTex"), Vector2(0.5f, 1.0f));
}

TEST_F(EffectDrawing, ALineShowsInTheFrame)
{
    AddCamera();
    GameObject* object = GameObject::Create("Line");
    LineRenderer* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, 5}, {2, 0, 5}});
    line->SetStartWidth(0.5f);
    line->SetEndWidth(0.5f);
    line->ColorGradient().colorKeys = {{0.0f, Color::Green()}};
    const Image frame = RenderFrame();
    EXPECT_TRUE(Greenish(frame.GetPixel(Width / 2, Height / 2))) << frame.GetPixel(Width / 2, Height / 2);
    // A pixel near the frame's edge must keep the clear colour, which shows that the line did not
    // fill the picture.
    EXPECT_TRUE(Near(frame.GetPixel(Width / 2, Height - 5), ClearColor));
}

} // namespace
} // namespace engine
