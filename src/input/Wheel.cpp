#include "src/input/Wheel.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/input/StickImages.h"

#include <cmath>

namespace Game::GlobalComponent {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {
// Degrees below which the released wheel is at rest.
constexpr float RestAngle = 0.001f;
} // namespace

void Wheel::Declare(engine::Declaration<Wheel>& d)
{
    d.Field("WheelImage", &Wheel::WheelImage)
        .Field("MaxMinRotationAngle", &Wheel::MaxMinRotationAngle)
        .Field("WheelMoveSmoothness", &Wheel::WheelMoveSmoothness)
        .Field("horizontalAxisName", &Wheel::horizontalAxisName);
}

void Wheel::OnEnable()
{
    horizontalVirtualAxis = std::make_unique<engine::VirtualAxis>(horizontalAxisName);
    _isSteering = false;
}

// The turn is kept: only the spring brings it back.
void Wheel::OnDisable() { horizontalVirtualAxis.reset(); }

void Wheel::Start()
{
    wheelTransform.Reset(WheelImage ? WheelImage->GetComponent<engine::ui::RectTransform>() : nullptr);
    if (!wheelTransform)
        return;
    _startPos = _wheelStartPos = StickImages::ScreenPosition(*wheelTransform);
    // Screen pixels per local unit of the image, so the radius is in the units pointers report.
    const engine::Transform* parent = wheelTransform->transform().Parent();
    const float localLength = parent ? parent->InverseTransformVector(Vector3::One()).Magnitude() : std::sqrt(3.0f);
    const float screenPerLocal = localLength > 0.0f ? std::sqrt(3.0f) / localLength : 1.0f;
    _wheelRadius = 0.5f * wheelTransform->GetRect().height * screenPerLocal;
}

void Wheel::OnPointerDown(engine::ui::PointerEventData& eventData)
{
    if (!wheelTransform)
        return;
    // The wheel moves so that the touch lies on its rim, on the side away from its rest position.
    const Vector2 p = eventData.position;
    const Vector2 away = (p - Vector2(_startPos)).Normalized();
    _tempWheelPos = Vector3(p - away * _wheelRadius);
    StickImages::PlaceAt(*wheelTransform, _tempWheelPos);
    Steer(p);
}

void Wheel::OnDrag(engine::ui::PointerEventData& eventData) { Steer(eventData.position); }

void Wheel::Steer(const Vector2& pointer)
{
    const Vector2 v = (pointer - Vector2(_tempWheelPos)).Normalized();
    if (v.x == 0.0f && v.y == 0.0f)
        return; // at the centre the finger has no direction
    // One-argument arctangent: the angle jumps by 180 where the finger crosses the vertical through the centre.
    const float a = v.x == 0.0f ? (v.y > 0.0f ? 90.0f : -90.0f) : std::atan(v.y / v.x) * Mathf::Rad2Deg;
    if (!_isSteering) {
        _isSteering = true;
        _angleOld = _angleNew = a;
    }
    _angleOld = _angleNew;
    _angleNew = a;
    float delta = _angleNew - _angleOld;
    if (Mathf::Abs(delta) > 90.0f)
        delta = 0.0f;
    _currWheelAngle = Mathf::Clamp(_currWheelAngle + delta, -MaxMinRotationAngle, MaxMinRotationAngle);
    PublishAngle();
}

void Wheel::OnPointerUp(engine::ui::PointerEventData&)
{
    _isSteering = false;
    if (!wheelTransform)
        return;
    if (auto* own = GetComponent<engine::ui::RectTransform>())
        StickImages::PlaceAt(*own, _wheelStartPos);
    StickImages::PlaceAt(*wheelTransform, _wheelStartPos);
}

void Wheel::FixedUpdate()
{
    if (!_isSteering && _currWheelAngle != 0.0f) {
        _currWheelAngle = Mathf::Lerp(_currWheelAngle, 0.0f, engine::Time::DeltaTime() * WheelMoveSmoothness);
        // The spring only halves its way each step: below a thousandth of a degree the wheel is at rest.
        if (std::abs(_currWheelAngle) < RestAngle)
            _currWheelAngle = 0.0f;
        PublishAngle();
    }
    if (wheelTransform)
        wheelTransform->transform().SetRotation(engine::Quaternion::Euler(Vector3(0.0f, 0.0f, _currWheelAngle)));
}

void Wheel::PublishAngle()
{
    if (horizontalVirtualAxis && MaxMinRotationAngle != 0.0f)
        horizontalVirtualAxis->Update(_currWheelAngle / MaxMinRotationAngle);
}

ENGINE_REGISTER_TYPE(Wheel);

} // namespace Game::GlobalComponent
