/*
 * Ties an object's agent to its counterpart in the Detour crowd. SetDestination, SetPath and
 * ResetPath only record a request, and there is room for one, so a later call replaces an earlier
 * one not yet taken up. The queries look up the crowd's agent on each call and, where the path
 * matters, weigh its state against that request. `world` and `crowdIndex` decide whether the
 * lookup can succeed.
 */
#include "engine/navigation/NavigationAgent.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/internal/NavigationMesh.h"

#include <limits>

namespace engine {

namespace {

// Returns null without a world, a crowd slot or a mesh. A non-null result means `mesh` is set too,
// which is why CalculatePath and SampleAlongPath use `mesh` after checking only the agent.
const dtCrowdAgent* CrowdAgent(NavigationWorld* world, int index, detail::NavigationMesh*& mesh)
{
    mesh = world && index >= 0 ? world->Mesh() : nullptr;
    return mesh ? mesh->Crowd().getAgent(index) : nullptr;
}

bool Pending(unsigned char targetState)
{
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace

NavigationAgent::NavigationAgent() = default;

NavigationAgent::~NavigationAgent()
{
    if (world)
        world->RemoveAgent(*this);
}

void NavigationAgent::Declare(Declaration<NavigationAgent>& d)
{
    d.Field("radius", &NavigationAgent::radius)
        .Field("height", &NavigationAgent::height)
        .Field("speed", &NavigationAgent::speed)
        .Field("angularSpeed", &NavigationAgent::angularSpeed)
        .Field("acceleration", &NavigationAgent::acceleration)
        .Field("stoppingDistance", &NavigationAgent::stoppingDistance)
        .Field("areaMask", &NavigationAgent::areaMask)
        .Field("avoidance", &NavigationAgent::avoidance)
        .Field("updatePosition", &NavigationAgent::updatePosition)
        .Field("updateRotation", &NavigationAgent::updateRotation);
}

void NavigationAgent::OnEnable() { NavigationWorld::Current().AddAgent(*this); }

// Drops the request and the path results so that they do not carry over to the next enabling;
// `destination` and `stopped` keep their values.
void NavigationAgent::OnDisable()
{
    if (world)
        world->RemoveAgent(*this);
    request = Request::None;
    pathStatus = NavigationPathStatus::PathInvalid;
    remaining = 0.0f;
}

bool NavigationAgent::IsOnMesh() const
{
    detail::NavigationMesh* mesh = nullptr;
    const dtCrowdAgent* ag = CrowdAgent(world, crowdIndex, mesh);
    return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavigationAgent::SetDestination(const Vector3& target)
{
    if (!IsOnMesh())
        return false;
    destination = target;
    request = Request::Destination;
    return true;
}

bool NavigationAgent::CalculatePath(const Vector3& target, NavigationPath& path) const
{
    detail::NavigationMesh* mesh = nullptr;
    const dtCrowdAgent* ag = CrowdAgent(world, crowdIndex, mesh);
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) {
        path.ClearCorners();
        return false;
    }
    // The corridor's first polygon is the one the agent stands on, so the start needs no search.
    // The agent's own path and request stay as they are.
    return mesh->CalculatePath(ag->corridor.getFirstPoly(), detail::NavigationMesh::ToVector(ag->npos), target,
                               areaMask, path);
}

bool NavigationAgent::SetPath(const NavigationPath& path)
{
    if (!IsOnMesh() || path.Status() == NavigationPathStatus::PathInvalid)
        return false;
    requestedPath = path;
    request = Request::Path;
    return true;
}

void NavigationAgent::ResetPath()
{
    // Needs only a crowd slot, not a valid place on the mesh. HasPath reads false from here on,
    // even while the crowd still holds its old target.
    if (crowdIndex >= 0)
        request = Request::Reset;
}

bool NavigationAgent::HasPath() const
{
    detail::NavigationMesh* mesh = nullptr;
    const dtCrowdAgent* ag = CrowdAgent(world, crowdIndex, mesh);
    return ag && request != Request::Reset &&
           (ag->targetState == DT_CROWDAGENT_TARGET_VALID || Pending(ag->targetState));
}

bool NavigationAgent::PathPending() const
{
    // Until a step takes the request up, the crowd's target state still describes the previous
    // target, so the request is tested first.
    if (request == Request::Destination || request == Request::Path)
        return true;
    detail::NavigationMesh* mesh = nullptr;
    const dtCrowdAgent* ag = CrowdAgent(world, crowdIndex, mesh);
    return ag && Pending(ag->targetState);
}

void NavigationAgent::SetStopped(bool value) { stopped = value; }

float NavigationAgent::RemainingDistance() const
{
    // Must come before HasPath, which is also true while the crowd is still searching, when
    // `remaining` does not yet belong to the new path.
    if (PathPending())
        return std::numeric_limits<float>::infinity();
    return HasPath() ? remaining : 0.0f;
}

Vector3 NavigationAgent::SteeringTarget() const
{
    detail::NavigationMesh* mesh = nullptr;
    const dtCrowdAgent* ag = CrowdAgent(world, crowdIndex, mesh);
    if (!ag)
        return transform().Position();
    // `cornerVerts` packs the corners as x, y, z triples, so its start is the next corner.
    return detail::NavigationMesh::ToVector(ag->ncorners > 0 && HasPath() ? ag->cornerVerts : ag->npos);
}

Vector3 NavigationAgent::DesiredVelocity() const
{
    detail::NavigationMesh* mesh = nullptr;
    const dtCrowdAgent* ag = CrowdAgent(world, crowdIndex, mesh);
    return ag ? detail::NavigationMesh::ToVector(ag->dvel) : Vector3::Zero();
}

Vector3 NavigationAgent::Velocity() const
{
    detail::NavigationMesh* mesh = nullptr;
    const dtCrowdAgent* ag = CrowdAgent(world, crowdIndex, mesh);
    return ag ? detail::NavigationMesh::ToVector(ag->vel) : Vector3::Zero();
}

Vector3 NavigationAgent::NextPosition() const
{
    detail::NavigationMesh* mesh = nullptr;
    const dtCrowdAgent* ag = CrowdAgent(world, crowdIndex, mesh);
    return ag ? detail::NavigationMesh::ToVector(ag->npos) : transform().Position();
}

bool NavigationAgent::Warp(const Vector3& position)
{
    if (!world)
        return false;
    // Done before the placing, so the request is dropped and the status invalid even when Warp
    // returns false.
    request = Request::None;
    pathStatus = NavigationPathStatus::PathInvalid;
    if (!world->PlaceAgent(*this, position))
        return false;
    // Read back from the crowd rather than taken from `position`, so the object stands where the
    // agent was really placed.
    transform().SetPosition(NextPosition());
    return true;
}

bool NavigationAgent::SampleAlongPath(int mask, float maxDistance, NavigationHit& hit) const
{
    detail::NavigationMesh* mesh = nullptr;
    const dtCrowdAgent* ag = CrowdAgent(world, crowdIndex, mesh);
    // Without a path the walk ends where it begins: `hit` gets the agent's position and the answer
    // is true.
    if (!ag || !HasPath()) {
        hit = NavigationHit{};
        hit.position = NextPosition();
        return true;
    }
    return mesh->SampleAlongPath(ag->corridor.getPath(), ag->corridor.getPathCount(),
                                 detail::NavigationMesh::ToVector(ag->npos),
                                 detail::NavigationMesh::ToVector(ag->corridor.getTarget()), mask, maxDistance, hit);
}

ENGINE_REGISTER_TYPE(NavigationAgent);

} // namespace engine
