#pragma once

#include "src/core/serialization/Value.h"
#include "src/input/TouchInputSource.h"
#include "src/input/mobile/BaseControl.h"
#include "src/input/mobile/ControlPainter.h"
#include "src/input/mobile/TouchProcessor.h"

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Game::Character::Input::Mobile {

class Button;
class Pan;
class Rotate;
class Zoom;

// The touch-control layer: reads two fingers itself, steps its controls once a frame and draws them, and
// answers the pointer presets' named queries through InputWrapper. It owns its controls; a layout text
// (JSON, "Config/MobileLayouts/<name>Layout") replaces the whole set, and only once all of it has been read.
class MobileControls final : public engine::Component, public TouchInputSource {
public:
    ENGINE_NESTED_ENUM(Layout, Empty = 0, FPS = 1, Orbit = 2, RPG = 3, RTS = 4, ThirdPerson = 5);

    static constexpr int TouchCount = 2;

    // On the desktop: the mouse is finger 0, and finger 1 while the simulation key is held.
    bool SimulateTouches = false;

    // The registered layer; else the first one under the camera root, made there when missing.
    static MobileControls& Instance();

    bool GetButton(const std::string& name) override;
    bool GetButtonDown(const std::string& name) override;
    bool GetButtonUp(const std::string& name) override;
    float GetAxis(const std::string& name) override;
    engine::Vector2 GetPan(const std::string& name) override;
    // 0 while a pan is being reported.
    float GetZoom(const std::string& name) override;
    float GetRotation(const std::string& name) override;
    bool IsPanning() const { return isPanning; }

    Serialization::ValueMap Serialize() const;
    // Replaces the controls by those of `map` when every one of them reads; otherwise keeps them, logs why
    // and answers false.
    bool Deserialize(const Serialization::ValueMap& map);
    // A missing or empty layout leaves the controls as they are.
    bool LoadLayout(Layout layout);
    static std::string LayoutPath(Layout layout);

    Button& CreateButton(const std::string& name);
    Zoom& CreateZoom(const std::string& name);
    Rotate& CreateRotation(const std::string& name);
    Pan& CreatePan(const std::string& name);
    // A Stick or a CameraPanel on `side`, in place of the controls there; null for other types.
    BaseControl* CreateMasterControl(const std::string& axis0, const std::string& axis1, ControlType type, ControlSide side);
    void RemoveMasterControl(ControlSide side);
    void RemoveControl(const BaseControl& control);
    static void DuplicateButtonValues(Button& target, const Button& source);
    static void DuplicateBasicValues(BaseControl& target, const BaseControl& source);
    // In the order of the last pass.
    std::span<BaseControl* const> GetControls();

    TouchProcessor& Processor() { return touchProcessor; }
    const ControlPainter& Painter() const { return painter; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<MobileControls>& d);

private:
    void SetUp();
    std::unique_ptr<BaseControl> MakeControl(ControlType type);
    template <typename T>
    T& Add(const std::string& name);
    BaseControl* Find(const std::string& name) const;
    template <typename T>
    T* FindOf(const std::string& name, ControlType type) const;
    // The controls in the layer's own order, for the next pass to sort.
    void ResetOrder();
    void Sort();

    static inline engine::Ref<MobileControls> instance;

    TouchProcessor touchProcessor{TouchCount};
    std::vector<std::unique_ptr<BaseControl>> controls;
    // The pass order: by pan confidence, ties in the layer's own order.
    std::vector<BaseControl*> order;
    ControlPainter painter;
    bool isPanning = false;
};

} // namespace Game::Character::Input::Mobile
