/*
 * Runs the touch controls and answers input queries by name. Update scans the touches and then
 * steps the controls, while LateUpdate draws them. The controls list owns the objects, and order
 * holds plain pointers to the same ones, sorted by Operations, so whatever removes a control must
 * rebuild order at once. Layouts are read into a separate list that replaces the current one only
 * when all of it was readable. GetPan records whether a pan is under way, and GetZoom and
 * GetRotation then return zero, so the pan has to be queried first.
 */
#include "src/input/mobile/MobileControls.h"

#include "src/core/CameraInstance.h"
#include "src/core/StringsUtility.h"
#include "src/core/ZorvaSerializier.h"
#include "src/input/InputWrapper.h"
#include "src/input/mobile/Button.h"
#include "src/input/mobile/CameraPanel.h"
#include "src/input/mobile/LayoutMembers.h"
#include "src/input/mobile/Pan.h"
#include "src/input/mobile/Rotate.h"
#include "src/input/mobile/Stick.h"
#include "src/input/mobile/Zoom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <utility>

namespace Game::Character::Input::Mobile {

MobileControls& MobileControls::Instance()
{
    if (!instance)
        instance = &CameraInstance::CreateInstance<MobileControls>("MobileControls");
    return *instance;
}

void MobileControls::SetUp()
{
    // A second component leaves the registered one in place and does not become the touch source.
    if (instance && instance.Get() != this)
        return;
    instance = this;
    InputWrapper::SetTouchSource(this);
    for (const auto& control : controls)
        control->Init(touchProcessor);
}

void MobileControls::Awake()
{
    if (!instance)
        SetUp();
}

void MobileControls::OnDestroy()
{
    // Destroying a duplicate must not disconnect the instance that is registered as the touch
    // source.
    if (instance.Get() != this)
        return;
    instance = nullptr;
    InputWrapper::SetTouchSource(nullptr);
}

void MobileControls::ResetOrder()
{
    order.clear();
    for (const auto& control : controls)
        order.push_back(control.get());
}

// Puts the highest Operations first. For 0, 2a, 2b the first pass gives 2a, 0, 2b and the second
// 2a, 2b, 0; the strict comparison keeps 2a ahead of 2b.
void MobileControls::Sort()
{
    // Insertion sort: stable, and nothing to allocate for a handful of controls.
    for (std::size_t i = 1; i < order.size(); ++i) {
        BaseControl* moving = order[i];
        std::size_t j = i;
        for (; j > 0 && order[j - 1]->Operations < moving->Operations; --j)
            order[j] = order[j - 1];
        order[j] = moving;
    }
}

void MobileControls::Update()
{
    if (!instance)
        SetUp();
    // The scan comes before the controls are stepped, as they read touch status and movement from
    // the processor.
    if (SimulateTouches)
        touchProcessor.ScanMouse();
    else
        touchProcessor.ScanInput();
    Sort();
    // GameUpdate must not add or remove controls, since that would change order under this loop.
    for (BaseControl* control : order) {
        control->GameUpdate();
        // Controls further down the order are not stepped this frame, so one with more Operations
        // can hold back the rest.
        if (control->AbortUpdateOtherControls())
            break;
    }
}

void MobileControls::LateUpdate()
{
    painter.Begin(transform());
    // Operations may have changed since the sort in Update.
    Sort();
    for (BaseControl* control : order)
        control->Draw(painter);
    painter.End();
}

// The span views order itself: creating, removing or loading controls can invalidate it, and a
// later sort can rearrange it.
std::span<BaseControl* const> MobileControls::GetControls()
{
    Sort();
    return order;
}

// When controls share a name, the first in the current order wins.
BaseControl* MobileControls::Find(const std::string& name) const
{
    const auto found = std::find_if(order.begin(), order.end(), [&](const BaseControl* c) { return c->AnswersTo(name); });
    return found == order.end() ? nullptr : *found;
}

// The type check guards the static_cast, so a class must report the ControlType that its callers
// pair it with. Only the first control with that name is considered.
template <typename T>
T* MobileControls::FindOf(const std::string& name, ControlType type) const
{
    BaseControl* control = Find(name);
    return control && control->Type() == type ? static_cast<T*>(control) : nullptr;
}

bool MobileControls::GetButton(const std::string& name)
{
    const Button* button = FindOf<Button>(name, ControlType::Button);
    return button && button->IsPressed();
}

bool MobileControls::GetButtonDown(const std::string& name)
{
    const Button* button = FindOf<Button>(name, ControlType::Button);
    return button && button->State == ButtonState::Begin;
}

bool MobileControls::GetButtonUp(const std::string& name)
{
    const Button* button = FindOf<Button>(name, ControlType::Button);
    return button && button->State == ButtonState::End;
}

float MobileControls::GetAxis(const std::string& name)
{
    const BaseControl* control = Find(name);
    if (!control || (control->Type() != ControlType::Stick && control->Type() != ControlType::CameraPanel))
        return 0.0f;
    const engine::Vector2 axis = control->GetInputAxis();
    // InputKey0 names the x axis and InputKey1 the y axis; if both hold the same name, x is
    // returned.
    return name == control->InputKey0 ? axis.x : axis.y;
}

engine::Vector2 MobileControls::GetPan(const std::string& name)
{
    const Pan* pan = FindOf<Pan>(name, ControlType::Pan);
    // Updated on each call, so a name that finds no pan also lifts the block on zoom and rotation.
    isPanning = pan && pan->Active && pan->Operations >= Pan::ReportedOperations;
    return isPanning ? pan->PanPosition : engine::Vector2::Zero();
}

float MobileControls::GetZoom(const std::string& name)
{
    const Zoom* zoom = isPanning ? nullptr : FindOf<Zoom>(name, ControlType::Zoom);
    return zoom && zoom->Active ? zoom->ZoomDelta : 0.0f;
}

float MobileControls::GetRotation(const std::string& name)
{
    const Rotate* rotate = isPanning ? nullptr : FindOf<Rotate>(name, ControlType::Rotate);
    return rotate && rotate->Active ? rotate->RotateAngle : 0.0f;
}

Serialization::ValueMap MobileControls::Serialize() const
{
    Serialization::ValueMap map;
    // Keys are the positions "0", "1" and so on. Deserialize uses a key only in its error text and
    // takes the controls in the map's own iteration order.
    for (std::size_t i = 0; i < controls.size(); ++i)
        map.Set(std::to_string(i), controls[i]->SerializeJSON());
    return map;
}

std::unique_ptr<BaseControl> MobileControls::MakeControl(ControlType type)
{
    std::unique_ptr<BaseControl> control;
    switch (type) {
    case ControlType::Stick:
        control = std::make_unique<Stick>();
        break;
    case ControlType::CameraPanel:
        control = std::make_unique<CameraPanel>();
        break;
    case ControlType::Button:
        control = std::make_unique<Button>();
        break;
    case ControlType::Zoom:
        control = std::make_unique<Zoom>();
        break;
    case ControlType::Rotate:
        control = std::make_unique<Rotate>();
        break;
    case ControlType::Pan:
        control = std::make_unique<Pan>();
        break;
    case ControlType::None:
        return nullptr;
    }
    // A number read from a layout may match no enumerator; it then passes through the switch and
    // leaves control null.
    if (control)
        control->Init(touchProcessor);
    return control;
}

bool MobileControls::Deserialize(const Serialization::ValueMap& map)
{
    std::vector<std::unique_ptr<BaseControl>> read;
    try {
        for (const auto& [key, value] : map) {
            const Serialization::ValueMap* entry = value.AsMap();
            if (!entry)
                throw LayoutError("Layout control \"" + key + "\" is not an object");
            std::unique_ptr<BaseControl> control =
                MakeControl(static_cast<ControlType>(LayoutMembers(*entry).Required<int>("Type")));
            // An entry of type None or of an unknown number is skipped without failing the layout.
            if (!control)
                continue;
            // MakeControl has already run Init, so values from the layout replace the defaults set
            // there, such as a button's Side.
            control->DeserializeJSON(*entry);
            read.push_back(std::move(control));
        }
    } catch (const LayoutError& error) {
        // If the third entry fails, the two already read are discarded with the local list and the
        // running controls are untouched.
        engine::Log::Error("{}; the touch controls stay as they were", error.what());
        return false;
    }
    // This destroys the old controls, so pointers and references obtained earlier become invalid,
    // including those in order until the next line rebuilds it.
    controls = std::move(read);
    ResetOrder();
    return true;
}

std::string MobileControls::LayoutPath(Layout layout)
{
    return "Config/MobileLayouts/" + std::string(engine::EnumName(layout)) + "Layout";
}

bool MobileControls::LoadLayout(Layout layout)
{
    const std::string path = LayoutPath(layout);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    // A missing or empty layout returns false without a log entry; malformed text is logged below.
    if (!text || text->empty())
        return false;
    Serialization::Value json;
    try {
        // JSON grammar has no place for a byte order mark, so it is stripped before parsing.
        json = GlobalComponent::ZorvaSerializier::JSONDeserialize(std::string(StringsUtility::WithoutByteOrderMark(*text)));
    } catch (const Serialization::JsonParseError& error) {
        engine::Log::Error("{}: {}; the touch controls stay as they were", path, error.what());
        return false;
    }
    const Serialization::ValueMap* map = json.AsMap();
    if (!map) {
        engine::Log::Error("{}: a layout is a JSON object; the touch controls stay as they were", path);
        return false;
    }
    return Deserialize(*map);
}

// The returned reference survives growth of the controls list, because each control is allocated
// separately; it ends when that control is removed or a layout is loaded.
template <typename T>
T& MobileControls::Add(const std::string& name)
{
    auto control = std::make_unique<T>();
    control->Init(touchProcessor);
    control->InputKey0 = name;
    T& added = *control;
    controls.push_back(std::move(control));
    // At once: a name query before the next pass finds it.
    order.push_back(&added);
    return added;
}

Button& MobileControls::CreateButton(const std::string& name) { return Add<Button>(name); }
Zoom& MobileControls::CreateZoom(const std::string& name) { return Add<Zoom>(name); }
Rotate& MobileControls::CreateRotation(const std::string& name) { return Add<Rotate>(name); }
Pan& MobileControls::CreatePan(const std::string& name) { return Add<Pan>(name); }

BaseControl* MobileControls::CreateMasterControl(const std::string& axis0, const std::string& axis1, ControlType type,
                                                 ControlSide side)
{
    if (type != ControlType::Stick && type != ControlType::CameraPanel)
        return nullptr;
    // Clears the side before adding; done after Side is set, it would remove the new control as
    // well.
    RemoveMasterControl(side);
    BaseControl& control = type == ControlType::Stick ? static_cast<BaseControl&>(Add<Stick>(axis0))
                                                      : static_cast<BaseControl&>(Add<CameraPanel>(axis0));
    control.Side = side;
    control.InputKey1 = axis1;
    return &control;
}

// Matches on Side alone, whatever the control's type, so Arbitrary also takes the buttons that
// kept the side given by Init.
void MobileControls::RemoveMasterControl(ControlSide side)
{
    std::erase_if(controls, [&](const auto& control) { return control->Side == side; });
    ResetOrder();
}

void MobileControls::RemoveControl(const BaseControl& control)
{
    // Compared by address, so the caller's reference is dangling once this returns.
    std::erase_if(controls, [&](const auto& c) { return c.get() == &control; });
    ResetOrder();
}

void MobileControls::DuplicateBasicValues(BaseControl& target, const BaseControl& source)
{
    target.Position = source.Position;
    target.Size = source.Size;
}

// Copies placement, pictures and toggle behaviour; input names, hold and drag settings and the
// press itself stay the target's own.
void MobileControls::DuplicateButtonValues(Button& target, const Button& source)
{
    DuplicateBasicValues(target, source);
    target.PreserveTextureRatio = source.PreserveTextureRatio;
    target.Toggle = source.Toggle;
    target.TextureDefault = source.TextureDefault;
    target.TexturePressed = source.TexturePressed;
}

void MobileControls::Declare(engine::Declaration<MobileControls>& d)
{
    // After the interface's event system, before the camera manager reads the presets.
    d.Field("SimulateTouches", &MobileControls::SimulateTouches).Order(-900);
}

} // namespace Game::Character::Input::Mobile

ENGINE_REGISTER_TYPE(Game::Character::Input::Mobile::MobileControls);
