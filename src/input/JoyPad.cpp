/*
 * Turns one held touch into a pair of look axes. A press stores the pointer and places the images,
 * Update then turns the finger's current position into a delta each frame, and release, focus
 * change or disabling brings everything back to rest. PadMotion supplies the movement part and
 * Stick the deflection part. The axes are registered only between OnEnable and OnDisable, so the
 * pad must be enabled before a press is passed to it.
 */
#include "src/input/JoyPad.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

#include <algorithm>

namespace Game::GlobalComponent {

using engine::Mathf;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;

void JoyPad::Declare(engine::Declaration<JoyPad>& d)
{
    d.Field("MovementRange", &JoyPad::MovementRange)
        .Field("Thumb", &JoyPad::Thumb)
        .Field("Base", &JoyPad::Base)
        .Field("AxesToUse", &JoyPad::AxesToUse)
        .Field("HorizontalAxisName", &JoyPad::HorizontalAxisName)
        .Field("VerticalAxisName", &JoyPad::VerticalAxisName)
        .Field("PadControlStyle", &JoyPad::PadControlStyle)
        .Field("UseJoy", &JoyPad::UseJoy)
        .Field("JoySensitivity", &JoyPad::JoySensitivity)
        .Field("JoySensitivityLimit", &JoyPad::JoySensitivityLimit)
        .Field("Multipler", &JoyPad::Multipler)
        .Field("UsePad", &JoyPad::UsePad);
}

void JoyPad::Awake() { InitializeComponents(); }

// Takes the images once. ResetJoypadPosition calls it too, because LookControlsSwitcher may ask
// for the reset before this pad's own Awake has run.
void JoyPad::InitializeComponents()
{
    if (!images.Known())
        images.Take(Thumb.Get(), Base.Get());
}

void JoyPad::OnEnable()
{
    axes.Register(HorizontalAxisName, VerticalAxisName, AxesToUse);
    // Measured only here, so a change of resolution reaches the Look style's scaling at the next
    // enable.
    maxScreenSide = static_cast<float>(std::max(Screen::Width(), Screen::Height()));
}

void JoyPad::OnDisable()
{
    // The reset publishes zeros, so it has to come while the axes are still registered.
    ResetJoyPad();
    axes.Remove();
}

void JoyPad::FirstFrameSetUp()
{
    // An all-zero onDownPosition stands for "no reference yet". The Absolute style depends on this
    // step, since its presses never store a position.
    const Vector3& down = motion.onDownPosition;
    if (down.x != 0.0f || down.y != 0.0f || down.z != 0.0f || !images.Thumb())
        return;
    const Vector3 thumb = StickImages::ScreenPosition(*images.Thumb());
    motion.onDownPosition = thumb;
    motion.previousTouchPos = thumb;
}

void JoyPad::OnPointerDown(engine::ui::PointerEventData& eventData)
{
    dragging = true;
    pointerData.Hold(eventData);
    const Vector3 position(eventData.position);
    images.MoveTo(position);
    motion.Press(PadControlStyle, position);
}

void JoyPad::OnPointerUp(engine::ui::PointerEventData&) { ResetJoyPad(); }

void JoyPad::ResetJoyPad()
{
    images.ResetPositions();
    dragging = false;
    pointerData.Clear();
    axes.Publish(Vector2::Zero());
}

void JoyPad::ResetJoypadPosition()
{
    InitializeComponents();
    images.ResetPositions();
}

void JoyPad::Update()
{
    if (!dragging || !(UseJoy || UsePad) || !images.Known())
        return;
    Vector3 p = Vector3::Zero();
    pointerData.Position(p);

    images.PlaceThumb(p, axes.UseX(), axes.UseY());
    // Measured before the ring moves. The stick part below therefore sees the finger's full
    // offset, not the one left after the ring has caught up.
    const Vector2 d = images.ThumbOffset();

    // The ring follows the finger at MovementRange, kept on the screen.
    const float range = static_cast<float>(MovementRange);
    engine::Transform& ring = images.Base()->transform();
    // With a range of 100 and an offset of (150, 0), the ring lands 100 left of the thumb; within
    // the range it stays where it is.
    Vector3 ringLocal = images.Thumb()->transform().LocalPosition() - Vector3(Vector2::ClampMagnitude(d, range));
    // Local x stays negative: for a width of 1920 and a range of 100 it lies between -1820 and
    // -100, while y runs upwards from 100.
    ringLocal.x = Mathf::Clamp(ringLocal.x, -(static_cast<float>(Screen::Width()) - range), -range);
    ringLocal.y = Mathf::Clamp(ringLocal.y, range, static_cast<float>(Screen::Height()) - range);
    ring.SetLocalPosition(ringLocal);

    if (UsePad) {
        pointerDelta = motion.Step(PadControlStyle, p, maxScreenSide);
        if (UseJoy && pointerDelta.x == 0.0f && pointerDelta.y == 0.0f && pointerDelta.z == 0.0f)
            pointerDelta = Stick(d) * JoySensitivity;
    } else {
        pointerDelta = Stick(d) * JoySensitivity;
    }
    axes.Publish(Vector2(pointerDelta * Multipler));
}

Vector3 JoyPad::Stick(const Vector2& d) const
{
    if (MovementRange == 0)
        return Vector3::Zero();
    return Vector3(DeadZone(d.x), DeadZone(d.y), 0.0f) / static_cast<float>(MovementRange);
}

float JoyPad::DeadZone(float v) const
{
    // With a range of 100 and a limit of 0.2, an offset of 60 gives (60 - 20) / 0.8 = 50, which
    // Stick scales to 0.5. Offsets of 100 and more give 100. A limit of 1 would divide by zero,
    // hence the early return.
    const float range = static_cast<float>(MovementRange);
    const float k = JoySensitivityLimit;
    if (k >= 1.0f || range <= 0.0f || k < 0.0f)
        return 0.0f;
    return Mathf::Sign(v) * Mathf::Clamp(Mathf::Abs(v) - range * k, 0.0f, range * (1.0f - k)) / (1.0f - k);
}

ENGINE_REGISTER_TYPE(JoyPad);

} // namespace Game::GlobalComponent
