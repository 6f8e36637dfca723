// Agents on the course: placed on the mesh, pending until the next step, walking and stopping short, following
// a body that physics moves, warped, and leaving when disabled.
#include "NavigationFixture.h"

#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace {

using engine::NavigationAgent;
using engine::NavigationPath;
using engine::NavigationPathStatus;
using engine::Vector3;

// Distance on the ground plane; height is left out because an agent's height may differ a little
// from that of its goal.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(NavigationTest, AnAgentIsOnTheMeshWhereItsObjectStandsAndOffItInTheAir)
{
    BuildCourse();
    // Half a metre above the floor is near enough to be put on the mesh, 30 m is not.
    NavigationAgent& grounded = Agent({0, 0.5f, -10});
    NavigationAgent& flying = Agent({0, 30, -10});
    EXPECT_TRUE(grounded.IsOnMesh());
    EXPECT_NEAR(grounded.transform().Position().y, 0.0f, 0.25f) << "enabling warps it onto the mesh";
    EXPECT_FALSE(flying.IsOnMesh());
    EXPECT_FALSE(flying.SetDestination({5, 0, -10}));
    // A refused destination must not leave a request waiting for a later step.
    EXPECT_FALSE(flying.PathPending());
    NavigationPath path;
    EXPECT_FALSE(flying.CalculatePath({5, 0, -10}, path));
}

TEST_F(NavigationTest, ADestinationIsPendingUntilTheNextStepThenWalkedToTheStoppingDistance)
{
    BuildCourse();
    NavigationAgent& agent = Agent({-10, 0, -10});
    agent.stoppingDistance = 2.0f;
    const Vector3 goal(10, 0, -10);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    // Until the path has been worked out the remaining distance is infinite, so a test such as
    // "remaining <= stopping distance" does not report arrival too soon.
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
    Steps(1);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavigationPathStatus::PathComplete);
    EXPECT_NEAR(agent.RemainingDistance(), 20.0f, 0.5f);
    EXPECT_NEAR(Flat(agent.Destination(), goal), 0.0f, 0.3f);
    EXPECT_NEAR(agent.SteeringTarget().x, goal.x, 0.3f) << "a straight way has the goal as its next corner";
    EXPECT_GT(agent.DesiredVelocity().x, 0.0f);

    Steps(500); // ten seconds at 3.5 m/s
    const float left = Flat(agent.transform().Position(), goal);
    // The goal is 20 m away, so stopping 2 m short means walking 18 m, a little over five seconds
    // at full speed. The rest of the time lets the agent settle, and the bounds allow some slack
    // on both sides of 2 m.
    EXPECT_LE(left, 2.3f) << "stopped too early";
    EXPECT_GE(left, 1.0f) << "walked past the stopping distance";
    EXPECT_LT(agent.Velocity().Magnitude(), 0.1f);
    EXPECT_LE(agent.RemainingDistance(), agent.stoppingDistance + 0.3f);
}

TEST_F(NavigationTest, AStoppedAgentKeepsItsPathAndAResetOneHasNone)
{
    BuildCourse();
    NavigationAgent& agent = Agent({-10, 0, -10});
    agent.SetDestination({10, 0, -10});
    // Stopped before the first step, the agent still gets its path worked out; stopping holds back
    // the walking, not the search.
    agent.SetStopped(true);
    Steps(50);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.transform().Position().x, -10.0f, 0.05f);
    agent.SetStopped(false);
    Steps(50);
    EXPECT_GT(agent.transform().Position().x, -8.0f);
    agent.ResetPath();
    Steps(1);
    EXPECT_FALSE(agent.HasPath());
    // No path means a distance of 0, unlike a pending one, where it is infinite. Code that waits
    // for arrival has to check HasPath or PathPending as well.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(NavigationTest, AnAgentWithoutUpdatePositionFollowsTheBodyPhysicsPushes)
{
    BuildCourse();
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform().SetPosition({-10, 1, -10});
    auto* capsule = body->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    auto* rigidbody = body->AddComponent<engine::Rigidbody>();
    rigidbody->SetConstraints(engine::FreezeRotation);
    auto* agent = body->AddComponent<NavigationAgent>();
    // With both flags off the agent leaves the transform alone, so the rigidbody is the one thing
    // that moves the object.
    agent->updatePosition = false;
    agent->updateRotation = false;
    agent->SetDestination({10, 0, -10});
    for (int i = 0; i < 50; ++i) {
        // The velocity is set again before each step to hold 3 m/s along x; y is passed through so
        // that gravity keeps its effect.
        rigidbody->SetVelocity({3, rigidbody->Velocity().y, 0});
        Steps(1);
    }
    const Vector3 at = body->transform().Position();
    EXPECT_GT(at.x, -8.0f) << "the body did not move";
    EXPECT_LT(Flat(agent->NextPosition(), at), 0.3f) << "the agent stayed behind";
    // The distance is measured from where the body has got to: at x -7, for instance, 17 m remain
    // to the goal at x 10.
    EXPECT_NEAR(agent->RemainingDistance(), 10.0f - at.x, 0.5f);
}

TEST_F(NavigationTest, AnAgentWithoutUpdatePositionWaitsOnTheMeshWhileItsObjectIsOffIt)
{
    // A car's agent: the car leaves the mesh (up in the air here) and comes down elsewhere.
    BuildCourse();
    NavigationAgent& agent = Agent({-10, 0, -10});
    agent.updatePosition = false;
    agent.SetDestination({10, 0, -10});
    Steps(1);
    ASSERT_TRUE(agent.HasPath());
    agent.transform().SetPosition({-6, 30, -10});
    Steps(3);
    // An agent created in the air is off the mesh, but one that was already on it keeps its place
    // and its path while the object is away.
    EXPECT_TRUE(agent.IsOnMesh()) << "it lost the mesh for good";
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.DesiredVelocity().x, 0.0f);
    agent.transform().SetPosition({0, 0, 10});
    Steps(1);
    EXPECT_TRUE(agent.IsOnMesh());
    // One step is enough to pick up the object again, at its new place and not at the one where it
    // left the mesh.
    EXPECT_LT(Flat(agent.NextPosition(), {0, 0, 10}), 0.3f) << "placed where it came down";
}

TEST_F(NavigationTest, WarpMovesTheAgentAndDropsItsPath)
{
    BuildCourse();
    NavigationAgent& agent = Agent({-10, 0, -10});
    agent.SetDestination({10, 0, -10});
    Steps(1);
    // The kerb's top is at 0.15, so a warp to height 1 has to settle down onto it.
    ASSERT_TRUE(agent.Warp({20, 1, -20}));
    EXPECT_NEAR(agent.transform().Position().x, 20.0f, 0.3f);
    EXPECT_NEAR(agent.transform().Position().y, 0.15f, 0.25f) << "on the kerb";
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.Warp({20, 40, -20})) << "nothing to stand on up there";
}

TEST_F(NavigationTest, ADisabledAgentLeavesTheMeshAndComesBackWhereItsObjectIs)
{
    BuildCourse();
    NavigationAgent& agent = Agent({-10, 0, -10});
    agent.SetDestination({10, 0, -10});
    Steps(1);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    agent.transform().SetPosition({0, 0, -12});
    Steps(5);
    // The agent was at x -10 and the object was set to x 0 by hand, so any pull back towards the
    // old place or the old goal would show here.
    EXPECT_NEAR(agent.transform().Position().x, 0.0f, 0.01f) << "a disabled agent moved its object";
    agent.SetEnabled(true);
    // There is no step in between: enabling alone has to put the agent on the mesh.
    EXPECT_TRUE(agent.IsOnMesh());
    EXPECT_NEAR(agent.NextPosition().z, -12.0f, 0.3f);
}

TEST_F(NavigationTest, SamplingAlongThePathSeesTheWaterAndWhereThePathEnds)
{
    BuildCourse();
    // Areas are numbered, while masks hold one bit for each area, hence the shift.
    const int water = 1 << engine::Navigation::AreaFromName("Water");
    NavigationAgent& agent = Agent({-28, 0, 20});
    agent.SetDestination({-20, 0, 20});
    Steps(1);
    ASSERT_TRUE(agent.HasPath());
    engine::NavigationHit hit;
    // The path is 8 m long: a 50 m walk ends early, in the pool.
    EXPECT_TRUE(agent.SampleAlongPath(engine::Navigation::AllAreas, 50.0f, hit));
    // SampleAlongPath returns true when the walk ends before the distance asked for, and the hit
    // tells where it ended and on which area.
    EXPECT_EQ(hit.mask, water);
    EXPECT_NEAR(hit.position.x, -20.0f, 0.5f);
    // Two metres along is still dry ground.
    EXPECT_FALSE(agent.SampleAlongPath(engine::Navigation::AllAreas, 2.0f, hit));
    EXPECT_EQ(hit.mask & water, 0);
    // Two metres on from x -28; nothing ended the walk early, so the call returned false but still
    // filled in the hit.
    EXPECT_NEAR(hit.position.x, -26.0f, 0.3f);
    // Walking only dry areas stops at the pool's edge (x -24, widened by nothing: volumes are not eroded).
    EXPECT_TRUE(agent.SampleAlongPath(~water, 50.0f, hit));
    EXPECT_NEAR(hit.position.x, -24.0f, 0.5f);
}

TEST_F(NavigationTest, APartialPathIsFollowedToItsEnd)
{
    BuildCourse();
    NavigationAgent& agent = Agent({8, 0, -2});
    NavigationPath path;
    // The goal lies inside the fenced pen and the start outside it. A partial path still counts as
    // found, so the status has to be read to tell whether the goal can be reached.
    ASSERT_TRUE(agent.CalculatePath({20, 0, 0}, path));
    EXPECT_EQ(path.Status(), NavigationPathStatus::PathPartial);
    ASSERT_TRUE(agent.SetPath(path));
    // A path handed over ready made also waits for the next step, just as a destination does.
    EXPECT_TRUE(agent.PathPending());
    Steps(1);
    EXPECT_EQ(agent.PathStatus(), NavigationPathStatus::PathPartial);
    Steps(300);
    // The pen's near fence stands at x 14, so staying below that shows the agent did not cross it.
    EXPECT_LT(agent.transform().Position().x, 14.0f);
    EXPECT_NEAR(Flat(agent.transform().Position(), path.Corners().back()), 0.0f, 0.5f);
    NavigationPath empty;
    // A path that was never calculated has nothing to follow and is refused.
    EXPECT_FALSE(agent.SetPath(empty));
}

} // namespace
