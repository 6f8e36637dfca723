// Carving obstacles: a box across the way reroutes paths from the next step and its removal restores them; a
// moving one is carved again only past the move threshold, or, carving only when still, once it has stood.
#include "NavigationFixture.h"

#include <cmath>

namespace {

using engine::Navigation;
using engine::NavigationObstacle;
using engine::NavigationPath;
using engine::Vector3;

// The open way along z = -10 from x -10 to 10.
const Vector3 From(-10, 0, -10), To(10, 0, -10);

NavigationPath Way()
{
    NavigationPath path;
    Navigation::CalculatePath(From, To, Navigation::AllAreas, path);
    return path;
}

// How far the path strays from the straight way.
float Detour(const NavigationPath& path)
{
    float most = 0.0f;
    for (const Vector3& corner : path.Corners())
        most = std::max(most, std::abs(corner.z - From.z));
    return most;
}

class ObstacleTest : public NavigationTest {
protected:
    NavigationObstacle& Crate(const Vector3& at, bool onlyWhenStill)
    {
        engine::GameObject* o = engine::GameObject::Create("Crate");
        o->transform().SetPosition(at);
        auto* obstacle = o->AddComponent<NavigationObstacle>();
        obstacle->center = {0, 0.5f, 0};
        obstacle->size = {2, 1, 4};
        obstacle->carving = true;
        obstacle->carveOnlyStationary = onlyWhenStill;
        return *obstacle;
    }
};

TEST_F(ObstacleTest, ACarvingBoxReroutesFromTheNextStepAndItsRemovalRestores)
{
    BuildCourse();
    ASSERT_EQ(Way().Corners().size(), 2u);
    NavigationObstacle& crate = Crate({0, 0, -10}, false);
    EXPECT_EQ(Way().Corners().size(), 2u) << "carved before the step";
    Steps(1);
    EXPECT_TRUE(crate.IsCarved());
    const NavigationPath round = Way();
    EXPECT_GT(round.Corners().size(), 2u);
    // Half its 4 m plus the agents' radius.
    EXPECT_GE(Detour(round), 2.3f);
    EXPECT_EQ(round.Status(), engine::NavigationPathStatus::PathComplete);

    // Destroyed at the end of the frame, its cut goes in the next frame's step.
    engine::Object::Destroy(&crate.gameObject());
    Steps(1);
    EXPECT_GT(Way().Corners().size(), 2u);
    Steps(1);
    EXPECT_EQ(Way().Corners().size(), 2u);
}

TEST_F(ObstacleTest, AMovingBoxIsCarvedAgainOnlyPastTheThreshold)
{
    BuildCourse();
    NavigationObstacle& crate = Crate({0, 0, -10}, false);
    Steps(1);
    const NavigationPath before = Way();
    ASSERT_GT(before.Corners().size(), 2u);
    crate.transform().SetPosition({0, 0, -10.05f});
    Steps(1);
    const NavigationPath nudged = Way();
    ASSERT_EQ(nudged.Corners().size(), before.Corners().size());
    for (std::size_t i = 0; i < before.Corners().size(); ++i)
        EXPECT_EQ(nudged.Corners()[i], before.Corners()[i]) << "carved again for a move under the threshold";
    crate.transform().SetPosition({0, 0, -11.5f});
    Steps(1);
    EXPECT_NE(Detour(Way()), Detour(before)) << "not carved again after a move past it";
}

TEST_F(ObstacleTest, CarvingOnlyWhenStillWaitsForTheBoxToStand)
{
    BuildCourse();
    NavigationObstacle& crate = Crate({0, 0, -10}, true);
    Steps(10);
    EXPECT_FALSE(crate.IsCarved()) << "carved before it had stood 0.5 s";
    Steps(20);
    EXPECT_TRUE(crate.IsCarved());
    EXPECT_GT(Way().Corners().size(), 2u);
    for (int i = 1; i <= 10; ++i) {
        crate.transform().SetPosition({0.2f * i, 0, -10});
        Steps(1);
        EXPECT_FALSE(crate.IsCarved()) << "still carved while moving, step " << i;
    }
    EXPECT_EQ(Way().Corners().size(), 2u);
    crate.SetEnabled(false);
    Steps(30);
    EXPECT_FALSE(crate.IsCarved());
    crate.SetEnabled(true);
    Steps(30);
    EXPECT_TRUE(crate.IsCarved());
}

TEST_F(ObstacleTest, AnUprightCapsuleCarvesARound)
{
    BuildCourse();
    NavigationObstacle& post = Crate({0, 0, -10}, false);
    post.shape = engine::NavigationObstacleShape::Capsule;
    post.size = {3, 2, 3};
    post.center = {0, 1, 0};
    Steps(1);
    EXPECT_GE(Detour(Way()), 1.8f);
}

} // namespace
