/*
 * Turns key presses into camera mode changes, using one table that ties a key to a mode, an input
 * preset and a touch layout. Start only brings the touch layout in line with the preset already
 * set; after that each update looks at the mode keys, the character key and the waypoint slot in
 * turn. The preset lives in the shared InputManager, so a switch made here is seen by everything
 * that reads input through it.
 */
#include "src/tools/CameraModeSwitcher.h"

#include "src/camera/CameraManager.h"
#include "src/camera/demo/RTSProjector.h"
#include "src/camera/demo/SpawnDespawn.h"
#include "src/camera/modes/CameraMode.h"
#include "src/input/InputManager.h"
#include "src/input/mobile/MobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Game::Tools {

using Character::Input::InputPreset;
using Character::Input::InputType;
using Character::Modes::Type;
using engine::KeyCode;

namespace {

using Layout = Character::Input::Mobile::MobileControls::Layout;

struct Binding {
    KeyCode key;
    Type mode;
    InputPreset preset;
    Layout layout;
};

// The look-at and debug cameras read no input slots; the third-person preset serves them.
constexpr std::array<Binding, 7> Bindings{{
    {KeyCode::Alpha1, Type::ThirdPerson, InputPreset::ThirdPerson, Layout::ThirdPerson},
    {KeyCode::Alpha2, Type::FPS, InputPreset::FPS, Layout::FPS},
    {KeyCode::Alpha3, Type::RTS, InputPreset::RTS, Layout::RTS},
    {KeyCode::Alpha4, Type::RPG, InputPreset::RPG, Layout::RPG},
    {KeyCode::Alpha5, Type::Orbit, InputPreset::Orbit, Layout::Orbit},
    {KeyCode::Alpha6, Type::LookAt, InputPreset::ThirdPerson, Layout::ThirdPerson},
    {KeyCode::Alpha7, Type::Debug, InputPreset::ThirdPerson, Layout::ThirdPerson},
}};

// With touch routing on, the touch controls of a preset come with it.
void ShowTouchLayout(const Binding& binding)
{
    // The layout is left alone without mobile input, so MobileControls is not even asked for its
    // instance.
    if (Character::Input::InputManager::Instance().MobileInput)
        Character::Input::Mobile::MobileControls::Instance().LoadLayout(binding.layout);
}

} // namespace

void CameraModeSwitcher::Start()
{
    const InputPreset preset = Character::Input::InputManager::Instance().Preset;
    // Three rows share the ThirdPerson preset and the search stops at the first; they all carry
    // the same layout, so which one is found makes no difference. A preset without a row leaves
    // the layout as it is.
    const auto* binding = std::find_if(Bindings.begin(), Bindings.end(), [&](const Binding& b) { return b.preset == preset; });
    if (binding != Bindings.end())
        ShowTouchLayout(*binding);
}

void CameraModeSwitcher::Update()
{
    SwitchByKeys();
    if (engine::Input::GetKeyDown(KeyCode::N))
        ToggleCharacter();
    MarkWaypoint();
}

void CameraModeSwitcher::SwitchByKeys() const
{
    Character::CameraManager* manager = Character::CameraManager::Instance();
    if (!manager)
        return;
    // One switch per frame at most: if 2 and 5 go down together, the FPS row comes first and the
    // loop returns before it reaches Orbit.
    for (const Binding& binding : Bindings) {
        if (!engine::Input::GetKeyDown(binding.key))
            continue;
        // SetMode comes before the preset and layout change, so a mode the manager does not have
        // leaves the input settings as they were and only logs a warning.
        try {
            manager->SetMode(binding.mode);
        } catch (const std::out_of_range&) {
            engine::Log::Warning("The demo has no {} camera mode", Character::Modes::TypeName(binding.mode));
            return;
        }
        Character::Input::InputManager::Instance().Preset = binding.preset;
        ShowTouchLayout(binding);
        return;
    }
}

void CameraModeSwitcher::ToggleCharacter() const
{
    auto* spawner = GetComponent<Character::Examples::SpawnDespawn>();
    if (!spawner)
        return;
    // The spawner's current character decides the direction, so the key stays right when something
    // else spawned or removed it.
    if (spawner->CharacterControllerCurrent)
        spawner->Despawn();
    else
        spawner->Spawn();
}

void CameraModeSwitcher::MarkWaypoint() const
{
    Character::Extras::RTSProjector* projector = Character::Extras::RTSProjector::Instance();
    auto& hub = Character::Input::InputManager::Instance();
    // Validity is checked before the position is read, so the zero vector given as the second
    // argument is not marked as a picked point. This runs every update, and the mark is projected
    // again for as long as the slot stays valid.
    if (!projector || !hub.GetInput(InputType::WaypointPos).Valid)
        return;
    projector->Project(hub.GetInput(InputType::WaypointPos, engine::Vector3{}), WaypointColor);
}

void CameraModeSwitcher::Declare(engine::Declaration<CameraModeSwitcher>& d)
{
    d.Field("WaypointColor", &CameraModeSwitcher::WaypointColor);
}

} // namespace Game::Tools

ENGINE_REGISTER_TYPE(Game::Tools::CameraModeSwitcher);
