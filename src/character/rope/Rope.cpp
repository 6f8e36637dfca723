/*
 * Runs the rope's drawing as a small state machine driven by time since the shot. The three Shoot
 * methods place and aim the object, then hand over to Begin, which builds the curve and starts the
 * first phase. Update goes from increasing through straightening to either a held two-point line
 * or, after a miss, the retraction. The points are in the object's local space with z toward the
 * target, so moving and turning the transform carries the whole line.
 */
#include "src/character/rope/Rope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"

namespace Game::Character {

using engine::Mathf;
using engine::Vector3;

ENGINE_REGISTER_TYPE(Game::Character::Rope);

namespace {
// One helix turn every metre, at most 0.1 m wide, over at most 20 m of the rope.
constexpr float PhiSpeed = 2.0f * Mathf::PI / 10.0f;
constexpr float MaxR = 0.1f;
constexpr float MaxL = 20.0f;
constexpr float Dz = 0.1f;
} // namespace

void Rope::Declare(engine::Declaration<Rope>& d)
{
    d.Field("HookPlaceholder", &Rope::HookPlaceholder)
        .Field("increasingTime", &Rope::increasingTime)
        .Field("straighteningTime", &Rope::straighteningTime)
        .Field("dragDecreasingTime", &Rope::dragDecreasingTime);
}

void Rope::Awake()
{
    lr = GetComponent<engine::LineRenderer>();
    maker = std::make_unique<RopePointsMaker>(PhiSpeed, MaxR, MaxL, Dz);
    if (lr) {
        if (!lr->SharedMaterial())
            lr->SetSharedMaterial(std::make_shared<engine::Material>());
        // A plain pointer: the renderer's shared material must stay alive while the rope uses it.
        mat = lr->SharedMaterial();
        // Local positions let the curve be built once per shot and still follow the hand.
        lr->SetUseWorldSpace(false);
        lr->SetEnabled(false);
    }
    state = State::disabled;
}

bool Rope::RopeEnabled() const { return lr && lr->Enabled(); }

Vector3 Rope::target() const { return movingTarget ? movingTarget->Position() + offset : staticTarget; }

void Rope::FollowHand()
{
    if (HookPlaceholder)
        transform().SetPosition(HookPlaceholder->Position());
}

void Rope::Begin(float distance, float incTime, float strTime)
{
    increasingTime = incTime;
    straighteningTime = strTime;
    maker->CreateCurve(distance);
    startTime = engine::Time::Now();
    if (lr) {
        // Points and start time are set before the first phase runs, and progress goes to 0 below
        // so the new shot does not begin with the last one's value.
        lr->SetPositions(maker->Points());
        lr->SetEnabled(true);
    }
    SetRopeExpandProgress(0.0f);
    state = State::increasing;
}

void Rope::ShootTarget(const Vector3& point, float incTime, float strTime, bool)
{
    // The hand position has to be taken first, as both the aim and the distance are measured from
    // it.
    FollowHand();
    transform().LookAt(point);
    movingTarget = nullptr;
    const float distance = Vector3::Distance(transform().Position(), point);
    // Leaves before Begin, so the state and the line stay as they were.
    if (distance <= MinShotDistance)
        return;
    failShoot = false;
    staticTarget = point;
    Begin(distance, incTime, strTime);
}

void Rope::ShootMovingTarget(engine::Transform& moving, const Vector3& targetOffset, float incTime, float strTime, bool)
{
    movingTarget = &moving;
    offset = targetOffset;
    FollowHand();
    const Vector3 point = target();
    transform().LookAt(point);
    failShoot = false;
    Begin(Vector3::Distance(transform().Position(), point), incTime, strTime);
}

void Rope::ShootFail(const Vector3& direction, float maxDistance, float incTime, float strTime, bool)
{
    failShoot = true;
    FollowHand();
    transform().LookAt(transform().Position() + direction);
    // Using the rope's own transform as the moving target makes target() return hand position plus
    // offset. A throw with maxDistance 30 thus keeps its end 30 from the hand, wherever the hand
    // goes.
    movingTarget = &transform();
    offset = direction.Normalized() * maxDistance;
    Begin(maxDistance, incTime, strTime);
}

void Rope::Disable()
{
    state = State::disabled;
    if (lr)
        lr->SetEnabled(false);
}

void Rope::Decrease()
{
    // Restarts the clock, so that the retraction is timed from this call and not from the shot.
    startTime = engine::Time::Now();
    state = State::dragDecreasing;
}

void Rope::SetRopeExpandProgress(float n)
{
    if (mat)
        mat->SetFloat("_Progress", n);
}

void Rope::Update()
{
    if (state == State::disabled || state == State::fail || !lr)
        return;
    // Moving comes before aiming, since the direction to the target depends on the new hand
    // position.
    FollowHand();
    transform().LookAt(target());
    const float now = engine::Time::Now();
    switch (state) {
    case State::increasing:
        t = Mathf::Clamp01((now - startTime) / increasingTime);
        SetRopeExpandProgress(t);
        if (t >= 1.0f)
            state = State::straightening;
        break;
    case State::straightening:
        // This phase starts where the first one ended. With both times at 0.5, a moment 0.75 after
        // the shot gives t = 0.5 and a helix of half the radius.
        t = Mathf::Clamp01((now - startTime - increasingTime) / straighteningTime);
        maker->straighteningPoints(t, scratch);
        lr->SetPositionCount(static_cast<int>(scratch.size()));
        for (std::size_t i = 0; i < scratch.size(); ++i)
            lr->SetPosition(static_cast<int>(i), scratch[i]);
        if (t >= 1.0f) {
            // A miss retracts from its old start time, so it goes at once.
            state = failShoot ? State::dragDecreasing : State::decreasing;
            // The cord needs just two points, and the hand end is the local origin.
            lr->SetPositionCount(2);
            lr->SetPosition(0, Vector3::Zero());
        }
        break;
    case State::decreasing:
        // The target is in world space and the line in local space, so it is converted again each
        // frame as both ends move. This state lasts until Decrease, Disable or a new shot.
        lr->SetPosition(1, transform().InverseTransformPoint(target()));
        break;
    case State::dragDecreasing:
        t = Mathf::Clamp01((now - startTime) / dragDecreasingTime);
        // Runs the material's progress backwards: with a time of 0.1, it stands at 0.5 after 0.05.
        SetRopeExpandProgress(1.0f - t);
        if (t >= 1.0f)
            Disable();
        break;
    default:
        break;
    }
}

} // namespace Game::Character
