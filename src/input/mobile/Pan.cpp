/*
 * Tracks up to two fingers in a rectangle and turns their movement into PanPosition plus a
 * confidence count, Operations. Each frame CountOperations runs first, on the Active and Operating
 * flags that the previous DetectTouches left, and then DetectTouches reads the fingers anew. One
 * finger sets the count outright, while two must earn it by moving in parallel, which
 * FollowTwoFingers judges against trailing start points.
 */
#include "src/input/mobile/Pan.h"

#include "src/input/mobile/ControlPainter.h"
#include "src/input/mobile/LayoutFields.h"
#include "src/input/mobile/TouchProcessor.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace Game::Character::Input::Mobile {
namespace {
using engine::Vector2;
constexpr int MaxOperations = 20;
constexpr float OperationDecay = 0.1f;
constexpr float OppositeBlockSeconds = 1.0f;
constexpr float ParallelDot = 0.8f;
constexpr float StartFollowRate = 10.0f;
} // namespace

void Pan::Init(TouchProcessor& processor)
{
    RectControl::Init(processor);
    Side = ControlSide::Arbitrary;
    Priority = 2;
}

void Pan::LayoutMembersOf(LayoutFields& fields)
{
    RectControl::LayoutMembersOf(fields);
    fields.Required("Sensitivity", Sensitivity).Required("DoublePan", DoublePan);
}

// Each operating frame adds one and each stretch of just over 0.1 s takes one away. From the cap
// of 20 a halted two-finger pan needs 17 losses, at least 1.7 s, to fall below 4.
void Pan::CountOperations(float dt)
{
    if (!Active) {
        OperationTimer = 0.0f;
        Operations = 0;
        return;
    }
    OperationTimer += dt;
    if (Operating)
        Operations = std::min(Operations + 1, MaxOperations);
    if (OperationTimer > OperationDecay) {
        OperationTimer = 0.0f;
        Operations = std::max(Operations - 1, 0);
    }
    negTimeout -= dt;
    if (negTimeout > 0.0f)
        Operations = 0;
}

void Pan::GameUpdate()
{
    CountOperations(engine::Time::DeltaTime());
    DetectTouches();
}

void Pan::FollowTwoFingers(const SimTouch& t0, const SimTouch& t1, float dt)
{
    // The start points trail the fingers, closing about a sixth of the gap per frame at 60 frames
    // a second, so position minus start is the recent direction of travel.
    if (negTimeout <= 0.0f) {
        start0 = Vector2::Lerp(start0, t0.Position, StartFollowRate * dt);
        start1 = Vector2::Lerp(start1, t1.Position, StartFollowRate * dt);
        if (offset != Vector2::Zero())
            offset = start0 - start1;
    } else {
        start0 = t0.Position;
        start1 = t1.Position;
        offset = Vector2::Zero();
    }
    const float c = Vector2::Dot((t0.Position - start0).Normalized(), (t1.Position - start1).Normalized());
    // 0.8 is the cosine of about 37 degrees: fingers whose directions differ by more than that do
    // not pan.
    if (c < ParallelDot)
        Operating = false;
    if (c < 0.0f) {
        negTimeout = OppositeBlockSeconds;
        start0 = t0.Position;
        start1 = t1.Position;
        offset = Vector2::Zero();
    }
}

void Pan::DetectTouches()
{
    TouchProcessor& processor = Touches();
    if (processor.GetActiveTouchCount() == 0) {
        Active = Operating = false;
        TouchIndex = TouchIndexAux = -1;
        PanPosition = offset = Vector2::Zero();
        return;
    }
    const SimTouch& t0 = processor.GetTouch(0);
    const SimTouch& t1 = processor.GetTouch(1);
    if (t0.Status == TouchStatus::Start && ContainPoint(t0.StartPosition)) {
        TouchIndex = 0;
        offset = Vector2::Zero();
        start0 = t0.Position;
        start1 = t1.Position;
    }
    // If finger 0 lifts at (300, 200) with finger 1 at (500, 200), the offset is (-200, 0) and the
    // position stays at (300, 200).
    if (t0.Status == TouchStatus::End) {
        TouchIndex = -1;
        // The pan goes on smoothly on the finger that stays.
        if (TouchIndexAux != -1)
            offset = t0.Position - t1.Position;
    }
    if (t1.Status == TouchStatus::End)
        TouchIndexAux = -1;
    if (t1.Status == TouchStatus::Start && ContainPoint(t0.StartPosition)) {
        TouchIndexAux = 1;
        start0 = t0.Position;
        start1 = t1.Position;
    }
    Active = TouchIndex != -1 || TouchIndexAux != -1;
    if (!Active)
        return;
    const Vector2 p = processor.GetTouch(TouchIndex != -1 ? TouchIndex : TouchIndexAux).Position + offset;
    // Compared with the last frame's position, so PanPosition may only be overwritten at the end.
    Operating = (p - PanPosition).SqrMagnitude() > engine::Mathf::Epsilon;
    const bool twoFingers = TouchIndex != -1 && TouchIndexAux != -1;
    if (!twoFingers)
        Operations = ReportedOperations;
    else if (DoublePan)
        FollowTwoFingers(t0, t1, engine::Time::DeltaTime());
    else
        Operations = 0;
    PanPosition = p;
}

void Pan::Draw(ControlPainter& painter)
{
    if (HideGUI)
        return;
    UpdateRect();
    painter.Box(rect, "Pan area");
}

} // namespace Game::Character::Input::Mobile
