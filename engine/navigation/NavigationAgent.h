#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationPath.h"

namespace engine {

class NavigationWorld;

// How carefully an agent steers round the others.
ENGINE_ENUM(NavigationAvoidance, None, LowQuality, MediumQuality, GoodQuality, HighQuality);

// Walks its object over the navigation mesh. Enabling puts it on the mesh at its object's position (warped to
// the nearest point); disabling takes it off. A destination or a path handed to it is taken up at the next
// navigation step (in the frame's AfterUpdate), so PathPending reads true until then. With UpdatePosition on
// the step moves the object; with it off the object is moved by someone else (physics, a brain) and the agent
// takes its object's position at each step, only steering (SteeringTarget, DesiredVelocity); while its object
// is off the mesh it stays on it at the edge nearest to the object, keeping its path.
class NavigationAgent final : public Component {
public:
    NavigationAgent();
    ~NavigationAgent() override;

    float radius = 0.4f;
    float height = 2.0f;
    float speed = 3.5f;
    float angularSpeed = 120.0f; // degrees a second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    int areaMask = -1;
    NavigationAvoidance avoidance = NavigationAvoidance::GoodQuality;
    bool updatePosition = true;
    bool updateRotation = true;

    // Asks for a path to `target` at the next step; false when the agent is not on the mesh.
    bool SetDestination(const Vector3& target);
    // The point asked for, or once the path is found the point of the mesh it leads to.
    Vector3 Destination() const { return destination; }
    // Finds a path from the agent to `target` at once. True when there is one, also when it is partial (it
    // ends as near the target as the mesh allows: the status says which).
    bool CalculatePath(const Vector3& target, NavigationPath& path) const;
    // Follows `path` from the next step; false when it is invalid or the agent is not on the mesh.
    bool SetPath(const NavigationPath& path);
    void ResetPath();
    bool HasPath() const;
    bool PathPending() const;
    NavigationPathStatus PathStatus() const { return pathStatus; }
    bool IsOnMesh() const;
    bool IsStopped() const { return stopped; }
    // A stopped agent keeps its path but brakes to a halt.
    void SetStopped(bool value);
    // Along the path from the agent to its end; 0 without a path, infinite while one is pending.
    float RemainingDistance() const;
    // The next corner of the path, or the agent's position without one.
    Vector3 SteeringTarget() const;
    Vector3 DesiredVelocity() const;
    Vector3 Velocity() const;
    // The agent's place on the mesh (its object's, unless something else moves it).
    Vector3 NextPosition() const;
    // Moves the agent (and its object) to the nearest point of the mesh to `position`, dropping its path.
    bool Warp(const Vector3& position);
    // Walks the path up to `maxDistance` from the agent: true when it ends (or leaves `areaMask`) before that;
    // `hit` is where the walk stopped, with the mask bit of the area there.
    bool SampleAlongPath(int areaMask, float maxDistance, NavigationHit& hit) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(Declaration<NavigationAgent>& d);

private:
    friend class NavigationWorld;

    enum class Request { None, Destination, Path, Reset };
    int crowdIndex = -1;
    Request request = Request::None;
    Vector3 destination;
    NavigationPath requestedPath;
    NavigationPathStatus pathStatus = NavigationPathStatus::PathInvalid;
    bool stopped = false;
    float remaining = 0.0f;
    NavigationWorld* world = nullptr;
};

} // namespace engine
