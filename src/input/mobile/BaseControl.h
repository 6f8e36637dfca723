#pragma once

#include "src/core/serialization/Value.h"
#include "src/input/mobile/MobileResources.h"

#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game::Character::Input::Mobile {

class ControlPainter;
class LayoutFields;
class SimTouch;
class TouchProcessor;

enum class ControlType { None = 0, Stick = 1, CameraPanel = 2, Button = 3, Zoom = 4, Rotate = 5, Pan = 6 };
enum class ControlSide { Left = 0, Right = 1, Arbitrary = 2 };

// One control of the touch-control layer. The layer owns its controls, steps them once a frame after the
// touches were scanned (GameUpdate) and draws them; the presets read them by name through the layer.
class BaseControl {
public:
    virtual ~BaseControl() = default;

    // Top-left corner and size as fractions of the screen (y from the top).
    engine::Vector2 Position;
    engine::Vector2 Size;
    bool PreserveTextureRatio = true;
    ControlSide Side = ControlSide::Left;
    // The input-slot group (InputGroup) switched off while the control is touched; 3 is none.
    int DisableInputGroup = 3;
    int TouchIndex = -1;
    int TouchIndexAux = -1;
    std::string InputKey0;
    std::string InputKey1;
    bool HideGUI = false;
    int Priority = 1;
    float OperationTimer = 0.0f;
    bool Active = false;
    bool Operating = false;
    int Operations = 0;

    virtual ControlType Type() const = 0;
    virtual void Init(TouchProcessor& processor);
    // The control's members as a layout writes them.
    Serialization::ValueMap SerializeJSON() const;
    // LayoutError when a required member is missing or does not convert.
    void DeserializeJSON(const Serialization::ValueMap& map);
    // The members of a layout, one list for writing and reading; a control lists its base's first.
    virtual void LayoutMembersOf(LayoutFields& fields);
    virtual void GameUpdate() {}
    virtual void Draw(ControlPainter& /*painter*/) {}
    virtual engine::Vector2 GetInputAxis() const { return engine::Vector2::Zero(); }
    virtual bool AbortUpdateOtherControls() const { return false; }
    // Claims the first live touch that began on the control's side while none is claimed.
    virtual void DetectTouches();
    virtual void OnTouchDown();
    virtual void OnTouchUp();

    bool AnswersTo(std::string_view name) const { return InputKey0 == name || InputKey1 == name; }
    // A shipped picture by name; none for any other name.
    static std::optional<MobileTexture> FindTexture(std::string_view name);
    bool IsSide(const engine::Vector2& position) const;

protected:
    TouchProcessor& Touches() const { return *touchProcessor; }
    const SimTouch* Claimed(int index) const;
    // After the members were read.
    virtual void LayoutRead() {}

private:
    TouchProcessor* touchProcessor = nullptr;
};

} // namespace Game::Character::Input::Mobile
