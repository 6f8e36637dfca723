#pragma once

#include "support/EngineTest.h"

#include "src/input/InputManager.h"

#include "engine/core/Data.h"
#include "engine/input/DesktopBindings.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/Cursor.h"

// A runtime with fresh raw input, an empty virtual-input registry and the game's desktop bindings, and a
// helper that builds an input hub with the given presets.
class InputTest : public EngineTest {
protected:
    InputTest()
    {
        Restore();
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
    }
    ~InputTest() override { Restore(); }

    // The presets are added before the hub, so the hub finds them when it wakes.
    template <typename... Presets>
    Game::Character::Input::InputManager& MakeHub(Game::Character::Input::InputPreset wanted)
    {
        engine::GameObject* object = engine::GameObject::Create("CameraInput");
        object->SetActive(false);
        (object->AddComponent<Presets>(), ...);
        auto* hub = object->AddComponent<Game::Character::Input::InputManager>();
        hub->Preset = wanted;
        object->SetActive(true);
        return *hub;
    }

private:
    static void Restore()
    {
        engine::Input::Reset();
        engine::VirtualInput::Reset();
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
    }
};
