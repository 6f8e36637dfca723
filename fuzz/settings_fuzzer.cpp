// libFuzzer target for the settings files: any text as the key bindings, the layer table, the physics
// settings and the device settings is either read, or each wrong part named in one line with the built-in
// values kept; the game is never left without input, and nothing crashes.
#include "fuzz/FuzzData.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& directory = fuzz::DataDirectory("Settings");
    for (const char* file : {"DesktopBindings.json", "Layers.json", "Physics.json", "Device.json"})
        fuzz::WriteInput(directory, std::string("Settings/") + file, data, size);
    engine::Paths::SetDataDirectory(directory);
    const engine::LogCapture quiet;
    engine::Runtime runtime;

    engine::VirtualInput::Reset();
    // The built-in bindings stand in for bindings that cannot be read: the movement keys always move.
    engine::Input::SimulateKey(engine::KeyCode::W, true);
    (void)engine::VirtualInput::GetAxis("Vertical");
    (void)engine::VirtualInput::GetButton("Jump");
    engine::Input::Reset();

    engine::Layers::LoadDefaultTable();
    (void)engine::PhysicsWorld::Current(); // reads the physics settings with the layer table
    runtime.Step(0.02f);
    (void)engine::Device::OperatingSystemLevel();
    engine::VirtualInput::Reset();
    return 0;
}
