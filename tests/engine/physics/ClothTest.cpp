// The hanging strip of cloth: it hangs straight down when enabled, trails behind its object as it moves,
// never swings in front of it, keeps its segments' length and is carried along unsimulated while disabled.
#include "engine/physics/Cloth.h"

#include "support/EngineTest.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Hangs four 0.25 m pieces under one object at height 2 and checks the cloth's points, and the
// pieces posed from them, as that object is moved frame by frame. The constructor ends with the
// cloth active, so each test starts from a strip already laid out. Moves are made before the frame
// that should react to them.
class ClothTest : public EngineTest {
protected:
    ClothTest()
    {
        GameObject* object = GameObject::Create("Cape");
        // Inactive while it is put together: enabling lays out the points, so the segments and
        // their length must be set first.
        object->SetActive(false);
        object->transform().SetPosition({0, 2, 0});
        cloth = object->AddComponent<Cloth>();
        for (int i = 0; i < 4; ++i) {
            GameObject* piece = GameObject::Create("Piece");
            piece->transform().SetParent(&object->transform(), false);
            cloth->segments.emplace_back(&piece->transform());
        }
        cloth->segmentLength = 0.25f;
        object->SetActive(true);
    }

    Transform& Cape() const { return cloth->transform(); }
    Transform& Piece(std::size_t i) const { return *cloth->segments[i].Get(); }

    Cloth* cloth = nullptr;
};

TEST_F(ClothTest, EnablingHangsTheStripStraightDownWithEachPieceBetweenItsPoints)
{
    // Four segments have five ends, from y = 2 down to 2 - 4 * 0.25 = 1. No frame has run yet, so
    // enabling alone must have placed them.
    ASSERT_EQ(cloth->Points().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(cloth->Points()[i], Vector3(0, 2 - 0.25f * static_cast<float>(i), 0)) << i;
    // Midway between the first two points: (2 + 1.75) / 2.
    EXPECT_EQ(Piece(0).Position(), Vector3(0, 1.875f, 0));
    EXPECT_EQ(Piece(0).Up(), Vector3::Up());
    EXPECT_EQ(Piece(0).Forward(), Vector3::Forward());
    Frames(20);
    EXPECT_EQ(cloth->Points()[4], Vector3(0, 1, 0)); // hanging at rest it stays
}

TEST_F(ClothTest, MovingForwardTheStripTrailsBehindKeepingItsLengthAndNeverGoesInFront)
{
    for (int frame = 0; frame < 50; ++frame) {
        Cape().SetPosition(Cape().Position() + Vector3(0, 0, 0.1f)); // 5 m/s forward
        Frames(1);
        const auto points = cloth->Points();
        EXPECT_EQ(points[0], Cape().Position());
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_LE(points[i].z, points[0].z + 1e-4f) << frame << " " << i;
            // Only stretching fails here; the check after the loop wants the first segment taut as
            // well.
            EXPECT_LE((points[i] - points[i - 1]).Magnitude(), 0.25f + 1e-4f);
        }
    }
    const auto points = cloth->Points();
    EXPECT_LT(points[4].z, points[0].z - 0.2f); // it streams out behind
    EXPECT_NEAR((points[1] - points[0]).Magnitude(), 0.25f, 1e-3f);
}

TEST_F(ClothTest, WhileDisabledNothingMovesAndEnablingAgainStartsAfresh)
{
    for (int frame = 0; frame < 10; ++frame) {
        Cape().SetPosition(Cape().Position() + Vector3(0, 0, 0.1f));
        Frames(1);
    }
    cloth->SetEnabled(false);
    const std::vector<Vector3> held(cloth->Points().begin(), cloth->Points().end());
    // Taken in local space, because the piece's world position changes with the cape's jump.
    const Vector3 pieceAt = Piece(3).LocalPosition();
    Cape().SetPosition({5, 2, 5});
    Frames(10);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), cloth->Points().begin()));
    EXPECT_EQ(Piece(3).LocalPosition(), pieceAt); // carried along as it was, not simulated

    cloth->SetEnabled(true);
    // Checked before any frame: the strip hangs 1 m below the new place, with nothing left of the
    // held trail.
    EXPECT_EQ(cloth->Points()[4], Vector3(5, 1, 5));
}

} // namespace
