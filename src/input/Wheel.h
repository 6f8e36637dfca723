#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/VirtualAxis.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

namespace Game::GlobalComponent {

// An on-screen steering wheel: the finger turns it, and it springs back towards the centre once released.
// The published axis is the turn over `MaxMinRotationAngle` (counter-clockwise positive).
class Wheel final : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IPointerUpHandler {
public:
    static void Declare(engine::Declaration<Wheel>& d);

    engine::Ref<engine::GameObject> WheelImage;
    // Largest turn either way in degrees; also the turn that gives axis +-1.
    float MaxMinRotationAngle = 540.0f;
    float WheelMoveSmoothness = 1.0f;
    std::string horizontalAxisName = "Horizontal";

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    float CurrentAngle() const { return _currWheelAngle; }
    bool IsSteering() const { return _isSteering; }

private:
    void Steer(const engine::Vector2& pointer);
    void PublishAngle();

    std::unique_ptr<engine::VirtualAxis> horizontalVirtualAxis;
    engine::Ref<engine::ui::RectTransform> wheelTransform;
    engine::Vector3 _startPos;
    engine::Vector3 _wheelStartPos;
    engine::Vector3 _tempWheelPos;
    float _wheelRadius = 0.0f;
    bool _isSteering = false;
    float _currWheelAngle = 0.0f;
    float _angleOld = 0.0f;
    float _angleNew = 0.0f;
};

} // namespace Game::GlobalComponent
