/*
 * Keeps one process-wide record of the input devices, written by the Simulate* calls and read by
 * the getters. Events add up until EndFrame: button edges are flagged, mouse motion and scrolling
 * are summed. Held buttons, the pointer position and controller axes carry over to the next frame.
 * InputFrameEnd, registered at the bottom, calls EndFrame in the EndOfFrame phase, so the phases
 * before it see an event before it is cleared. The record has no lock of its own, so feeding and
 * reading belong on one thread.
 */
#include "engine/input/Input.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/input/ButtonStates.h"
#include "engine/input/TouchTracker.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

struct InputState {
    ButtonStates buttons;
    TouchTracker touches;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::array<float, ControllerAxisCount> axes{};
    bool focused = true;
    bool touchSupported = false;
};

InputState& State()
{
    // Built on first use, so a static initialiser in another file can already call Input.
    static InputState state;
    return state;
}

bool IsMouseButton(int button) { return button >= 0 && button < MouseButtonCount; }

} // namespace

// The range test comes first because std::bitset::test throws for an index past the end.
bool Input::GetKey(KeyCode key) { return static_cast<std::size_t>(key) < KeyCodeCount && State().buttons.Held(key); }
bool Input::GetKeyDown(KeyCode key) { return static_cast<std::size_t>(key) < KeyCodeCount && State().buttons.Pressed(key); }
bool Input::GetKeyUp(KeyCode key) { return static_cast<std::size_t>(key) < KeyCodeCount && State().buttons.Released(key); }
bool Input::AnyKey() { return State().buttons.AnyHeld(); }
bool Input::AnyKeyDown() { return State().buttons.AnyPressed(); }

// Mouse buttons share the key codes, counted on from Mouse0, so button 2 reads the same state as
// GetKey(KeyCode::Mouse0 + 2).
bool Input::GetMouseButton(int button) { return IsMouseButton(button) && GetKey(KeyCode::Mouse0 + button); }
bool Input::GetMouseButtonDown(int button) { return IsMouseButton(button) && GetKeyDown(KeyCode::Mouse0 + button); }
bool Input::GetMouseButtonUp(int button) { return IsMouseButton(button) && GetKeyUp(KeyCode::Mouse0 + button); }
Vector3 Input::MousePosition() { return Vector3(State().mousePosition); }
Vector2 Input::MouseDelta() { return State().mouseDelta; }
Vector2 Input::MouseScrollDelta() { return State().scroll; }

int Input::TouchCount() { return State().touches.Count(); }
Touch Input::GetTouch(int index) { return State().touches.At(index); }
bool Input::TouchSupported() { return State().touchSupported; }
void Input::SetTouchSupported(bool supported) { State().touchSupported = supported; }
bool Input::MultiTouchEnabled() { return State().touches.MultiTouch(); }
void Input::SetMultiTouchEnabled(bool enabled) { State().touches.SetMultiTouch(enabled); }

float Input::GetControllerAxis(ControllerAxis axis)
{
    const auto index = static_cast<std::size_t>(axis);
    return index < State().axes.size() ? State().axes[index] : 0.0f;
}

bool Input::ApplicationFocused() { return State().focused; }

void Input::SimulateKey(KeyCode key, bool down)
{
    if (down)
        State().buttons.Press(key);
    else
        State().buttons.Release(key);
}

void Input::SimulateMouseButton(int button, bool down)
{
    if (IsMouseButton(button))
        SimulateKey(KeyCode::Mouse0 + button, down);
}

void Input::SimulateMousePosition(const Vector2& position)
{
    InputState& state = State();
    // Measured before the position is replaced, and summed: moves from x 10 to 15 and then to 12
    // in one frame give 5 - 3 = 2.
    state.mouseDelta += position - state.mousePosition;
    state.mousePosition = position;
}

void Input::SimulateMouseDelta(const Vector2& delta) { State().mouseDelta += delta; }
void Input::SimulateScroll(const Vector2& delta) { State().scroll += delta; }

void Input::SimulateTouch(int fingerId, TouchPhase phase, const Vector2& position)
{
    State().touches.Apply(fingerId, phase, position);
}

void Input::SimulateControllerAxis(ControllerAxis axis, float value)
{
    const auto index = static_cast<std::size_t>(axis);
    if (index < State().axes.size())
        State().axes[index] = std::clamp(value, -1.0f, 1.0f);
}

void Input::SimulateFocus(bool focused)
{
    InputState& state = State();
    if (!focused) {
        // Buttons released here show an up edge until EndFrame. Regaining focus does not press
        // them again; that takes a new press event.
        state.buttons.ReleaseAll();
        state.touches.CancelAll();
    }
    state.focused = focused;
}

void Input::EndFrame(float frameSeconds)
{
    InputState& state = State();
    state.buttons.EndFrame();
    state.touches.EndFrame(frameSeconds);
    state.mouseDelta = Vector2::Zero();
    state.scroll = Vector2::Zero();
}

void Input::Reset()
{
    // Also puts touch support back to false and the controller axes to 0, so a device with touch
    // needs SetTouchSupported again.
    State() = InputState{};
}

} // namespace engine

namespace engine {

namespace {

// Spends the frame's input once the frame is over: pressed-this-frame flags and ended touches go.
class InputFrameEnd final : public EngineSystem {
public:
    void RunPhase(FramePhase) override { Input::EndFrame(Time::UnscaledDeltaTime()); }
};

// The variable exists for its initialiser, which hands StandardSystems the factory during static
// initialisation, with no call needed from elsewhere.
const bool registered = StandardSystems::Register(
    []() -> std::unique_ptr<EngineSystem> { return std::make_unique<InputFrameEnd>(); }, {FramePhase::EndOfFrame});

} // namespace

} // namespace engine
