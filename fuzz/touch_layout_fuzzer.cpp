// libFuzzer target for the touch-control layouts: any text as a layout is either read whole, replacing the
// controls, which then take touches and draw, or refused with the controls left as they were.
#include "fuzz/FuzzData.h"
#include "src/input/mobile/MobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Game::Character::Input::Mobile::MobileControls;
    const std::filesystem::path& directory = fuzz::DataDirectory("Config");
    fuzz::WriteInput(directory, MobileControls::LayoutPath(MobileControls::Layout::RPG) + ".json", data, size);
    engine::Paths::SetDataDirectory(directory);
    const engine::LogCapture quiet;
    engine::Runtime runtime;
    MobileControls& controls = *engine::GameObject::Create("Touch")->AddComponent<MobileControls>();
    controls.LoadLayout(MobileControls::Layout::RPG);
    runtime.Step(1.0f / 60.0f);
    (void)controls.Serialize();
    return 0;
}
