#pragma once

#include "src/input/PositionFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Game::Character::Modes {

// The smoothed point a follow camera looks at: the target's position through a position filter, then either
// a spring towards it or, with a dead zone, a spring that starts only once the target leaves an ellipse
// around the point (x across the view, y along it). Optionally shows the ellipse as a ring.
class TargetPointFollower {
public:
    static constexpr int FilterSamples = 10;
    static constexpr float FilterWeight = 1.0f;

    TargetPointFollower() = default;
    TargetPointFollower(int filterSamples, float filterWeight) : filter(filterSamples, filterWeight) {}

    // Restarts the filter at `position`; the point stands where it is, its last step with it.
    void Reset(const engine::Vector3& position);
    // A new filter; the point, its spring and its ring stay.
    void SetFilter(int filterSamples, float filterWeight) { filter = Input::PositionFilter(filterSamples, filterWeight); }
    // One physics step's sample of the target: the point's step starts from where it stands.
    void AddSample(const engine::Vector3& targetPosition)
    {
        stepStart = point;
        filter.AddSample(targetPosition);
    }
    engine::Vector3 Filtered() const { return filter.GetValue(); }
    // One physics step of the point towards the filtered position, the ellipse oriented by `camera`.
    void Follow(const engine::Transform& camera, float spring, const engine::Vector2& deadZone, float deltaTime);
    // One physics step of the point along the spring towards `goal`.
    void SpringTo(const engine::Vector3& goal, float spring, float deltaTime);
    void ShowRing();
    // Where the point is shown between physics steps: on the way from where its last step started to where it
    // ended, as far as the frame has come towards the next step, as interpolated bodies are drawn.
    engine::Vector3 Shown() const;

    engine::Vector3 point;

private:
    void FollowOutsideDeadZone(const engine::Transform& camera, float spring, const engine::Vector2& deadZone,
                               float deltaTime);
    void UpdateRing(const engine::Transform& camera, const engine::Vector2& deadZone);

    Input::PositionFilter filter{FilterSamples, FilterWeight};
    engine::Vector3 stepStart;
    engine::Vector3 springVelocity;
    engine::Ref<engine::GameObject> ring;
};

} // namespace Game::Character::Modes
