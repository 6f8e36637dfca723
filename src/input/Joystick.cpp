/*
 * Converts pointer events into a pair of named axes. A press or drag goes through ComputeInput,
 * which moves the thumb image and returns a clamped offset in pixels, and then through Publish,
 * which scales and shapes it. There is no per-frame update, so new values are published only on
 * pointer events, focus changes and disabling.
 */
#include "src/input/Joystick.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "src/core/GameManager.h"

namespace Game::GlobalComponent {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

void Joystick::Declare(engine::Declaration<Joystick>& d)
{
    d.Field("DebugLog", &Joystick::DebugLog)
        .Field("MovementRange", &Joystick::MovementRange)
        .Field("Thumb", &Joystick::Thumb)
        .Field("Base", &Joystick::Base)
        .Field("StaticPosition", &Joystick::StaticPosition)
        .Field("axesToUse", &Joystick::axesToUse)
        .Field("horizontalAxisName", &Joystick::horizontalAxisName)
        .Field("verticalAxisName", &Joystick::verticalAxisName)
        .Field("InputModefaer", &Joystick::InputModefaer);
}

void Joystick::Awake() { images.Take(Thumb.Get(), Base.Get()); }

void Joystick::OnEnable()
{
    axes.Register(horizontalAxisName, verticalAxisName, axesToUse);
    images.ResetPositions();
}

void Joystick::OnDisable()
{
    // Zero goes out before Remove, while the axes are still registered.
    Publish(Vector2::Zero());
    images.ResetPositions();
    axes.Remove();
}

void Joystick::OnApplicationFocus(bool) { Rest(); }

void Joystick::OnPointerDown(engine::ui::PointerEventData& eventData)
{
    // A floating stick only jumps to the finger here and publishes nothing until the first drag. A
    // static one can be pressed off centre, so it answers at once.
    if (StaticPosition)
        Publish(ComputeInput(eventData.position));
    else
        images.MoveTo(Vector3(eventData.position));
}

void Joystick::OnDrag(engine::ui::PointerEventData& eventData) { Publish(ComputeInput(eventData.position)); }

void Joystick::OnPointerUp(engine::ui::PointerEventData&) { Rest(); }

// One release may arrive both as pointer up and as end of drag; resting twice gives the same
// state.
void Joystick::OnEndDrag(engine::ui::PointerEventData&) { Rest(); }

Vector2 Joystick::ComputeInput(const Vector2& pointer) const
{
    if (!images.Known())
        return Vector2::Zero();
    // The thumb is first put under the finger to measure the offset, then pulled back onto the
    // circle. With a range of 100, an offset of (120, 90) returns (100, 90), while the thumb is
    // drawn at (80, 60) from the ring.
    images.PlaceThumb(Vector3(pointer), axes.UseX(), axes.UseY());
    const Vector2 d = images.ThumbOffset();
    const float range = static_cast<float>(MovementRange);
    const Vector2 input(Mathf::Clamp(d.x, -range, range), Mathf::Clamp(d.y, -range, range));
    // Square clamp for the output, circular for the picture.
    const Vector3 ringLocal = images.Base()->transform().LocalPosition();
    const Vector2 thumbOffset = Vector2::ClampMagnitude(d, range);
    images.Thumb()->transform().SetLocalPosition(ringLocal + Vector3(thumbOffset));
    return input;
}

void Joystick::Publish(const Vector2& input)
{
    // A range of 0 yields zero instead of a division by zero.
    const Vector2 scaled = MovementRange != 0 ? input / static_cast<float>(MovementRange) : Vector2::Zero();
    // The curve sees only magnitudes from 0 to 1 and the sign is put back afterwards, so both
    // directions respond alike. With the default linear curve, -0.5 stays -0.5.
    const Vector2 shaped(Mathf::Sign(scaled.x) * InputModefaer.Evaluate(Mathf::Abs(scaled.x)),
                         Mathf::Sign(scaled.y) * InputModefaer.Evaluate(Mathf::Abs(scaled.y)));
    if (DebugLog && Managers::GameManager::ShowDebugs)
        engine::Log::Info("({:.3f}, {:.3f}) -> ({:.3f}, {:.3f}) -> ({:.3f}, {:.3f})", input.x, input.y, scaled.x,
                          scaled.y, shaped.x, shaped.y);
    axes.Publish(shaped);
}

void Joystick::Rest()
{
    images.ResetPositions();
    Publish(Vector2::Zero());
}

ENGINE_REGISTER_TYPE(Joystick);

} // namespace Game::GlobalComponent
