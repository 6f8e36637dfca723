/*
 * Checks the triangles an image builds for its fill, without rendering anything. Area tells how
 * much of the rectangle is filled and Covers tells where, so together they catch a fill of the
 * right size on the wrong side.
 */
#include "support/EngineTest.h"

#include "engine/ui/Image.h"

#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {
// Takes the vertices three at a time and adds half the absolute cross product of two edges, so the
// winding does not matter: (0,0), (10,0), (0,10) gives 100 / 2 = 50. Writing the bound as i + 2 <
// size() also keeps an empty list from wrapping the unsigned size below zero.
float Area(const std::vector<UiVertex>& triangles)
{
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// A point is inside a triangle when it lies on the same side of all three edges. Both signs are
// accepted so that either winding works, and a point on an edge counts as covered.
bool Covers(const std::vector<UiVertex>& triangles, const Vector2& p)
{
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        auto side = [&](const Vector2& u, const Vector2& v) { return (v.x - u.x) * (p.y - u.y) - (p.x - u.x) * (v.y - u.y); };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0))
            return true;
    }
    return false;
}

class UiImageFill : public EngineTest {
protected:
    Image& image = *engine::GameObject::Create("Image")->AddComponent<Image>();
};

TEST_F(UiImageFill, FilledAreaFollowsTheAmountForEveryMethod)
{
    const Rect rect(-50, -25, 100, 50);
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside;
    };
    // The rectangle is centred on the origin. A horizontal fill of 0.25 from origin 0 spans x from
    // -50 to -25, which holds -40 but not 0; from origin 1 it spans 25 to 50.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, {-40, 0}, {0, 0}},
        {FillMethod::Horizontal, 1, true, 0.25f, {40, 0}, {0, 0}},
        {FillMethod::Vertical, 0, true, 0.5f, {0, -20}, {0, 20}},
        {FillMethod::Vertical, 1, true, 0.5f, {0, 20}, {0, -20}},
        // From the bottom, clockwise: the first quarter is the lower-left.
        {FillMethod::Radial360, 0, true, 0.25f, {-40, -20}, {40, -20}},
        {FillMethod::Radial360, 0, false, 0.25f, {40, -20}, {-40, -20}},
        {FillMethod::Radial360, 2, true, 0.5f, {40, 10}, {-40, 10}},
        {FillMethod::Radial360, 1, true, 0.3f, {45, -5}, {0, 20}},
    };
    for (const Case& c : cases) {
        // One image serves all cases, so each case sets every fill property anew.
        image.SetType(ImageType::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        std::vector<UiVertex> mesh;
        image.BuildMesh(rect, Color::White(), mesh);
        const int label = static_cast<int>(c.method) * 100 + c.origin * 10 + (c.clockwise ? 1 : 0);
        // Equal angles sweep unequal areas in an oblong rectangle, so area is compared just for
        // the straight fills.
        if (c.method != FillMethod::Radial360) {
            EXPECT_NEAR(Area(mesh), 5000.0f * c.amount, 1e-2f) << label;
        }
        EXPECT_TRUE(Covers(mesh, c.inside)) << label;
        EXPECT_FALSE(Covers(mesh, c.outside)) << label;
    }
}

TEST_F(UiImageFill, EmptyAndFullAndSimpleImages)
{
    const Rect rect(0, 0, 10, 10);
    image.SetType(ImageType::Filled);
    // A negative amount is clamped to 0, and an empty fill yields no vertices at all.
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    std::vector<UiVertex> mesh;
    image.BuildMesh(rect, Color::White(), mesh);
    EXPECT_TRUE(mesh.empty());

    for (float amount : {1.0f, 0.999f}) {
        image.SetFillAmount(amount);
        // Emptied before each build so that the area measured is that of one build.
        mesh.clear();
        image.BuildMesh(rect, Color::White(), mesh);
        EXPECT_NEAR(Area(mesh), 100.0f * amount, 0.5f) << amount;
    }
    // A simple image ignores the fill amount: at 0.1 it still covers the whole 100.
    image.SetType(ImageType::Simple);
    image.SetFillAmount(0.1f);
    mesh.clear();
    image.BuildMesh(rect, Color::Red(), mesh);
    EXPECT_NEAR(Area(mesh), 100.0f, 1e-3f);
    EXPECT_EQ(mesh.front().color, Color::Red());
}
} // namespace
