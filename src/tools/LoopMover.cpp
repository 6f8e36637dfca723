/*
 * Moves the object along its waypoints each frame by spending a distance budget of speed times
 * frame time, then turns it by a limited angle towards the next waypoint. The index of that
 * waypoint carries over between frames and wraps at the end of the list, which closes the loop.
 */
#include "src/tools/LoopMover.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"

namespace Game::Tools {

using engine::Vector3;

void LoopMover::Update()
{
    if (Waypoints.empty())
        return;
    engine::Transform& t = transform();
    float step = Speed * engine::Time::DeltaTime();
    Vector3 position = t.Position();
    // Several waypoints may be passed in one long frame.
    for (std::size_t guard = 0; step > 0.0f && guard < Waypoints.size(); ++guard) {
        const Vector3 goal = Waypoints[next % Waypoints.size()];
        const float left = Vector3::Distance(position, goal);
        if (left > step) {
            position = Vector3::MoveTowards(position, goal, step);
            break;
        }
        position = goal;
        // With a step of 1.5 and the waypoint 1.0 away, 0.5 is left to spend towards the one after
        // it.
        step -= left;
        next = (next + 1) % Waypoints.size();
    }
    Vector3 heading = Waypoints[next % Waypoints.size()] - position;
    heading.y = 0.0f;
    // A waypoint straight above or below leaves no flat heading, so the current rotation is kept.
    const engine::Quaternion facing = heading.SqrMagnitude() > 0.0f ? engine::Quaternion::LookRotation(heading) : t.Rotation();
    t.SetPositionAndRotation(position, engine::Quaternion::RotateTowards(t.Rotation(), facing,
                                                                         TurnSpeed * engine::Time::DeltaTime()));
}

void LoopMover::Declare(engine::Declaration<LoopMover>& d)
{
    d.Field("Waypoints", &LoopMover::Waypoints).Field("Speed", &LoopMover::Speed).Field("TurnSpeed", &LoopMover::TurnSpeed);
}

} // namespace Game::Tools

ENGINE_REGISTER_TYPE(Game::Tools::LoopMover);
