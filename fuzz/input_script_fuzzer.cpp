// libFuzzer target for the input script reader: any text is either a script that plays frame by frame, or
// refused in one line naming the entry, without a crash, a hang or undefined behaviour.
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<app::InputScript> script = app::InputScript::Parse(text, "fuzz.json", 1.0f / 60.0f, error);
    if (!script) {
        if (error.find('\n') != std::string::npos || error.size() > 1000)
            std::abort(); // a refusal is one line of sane length
        return 0;
    }
    const engine::LogCapture quiet;
    engine::Runtime runtime;
    auto& player = runtime.AddSystem(std::make_unique<app::ScriptPlayer>(std::move(*script)),
                                     {engine::FramePhase::BeforePhysics});
    // A few frames of a long script are enough: each entry's start and end are what differ.
    for (int frame = 0; frame < 200 && !player.Finished(); ++frame)
        runtime.Step(1.0f / 60.0f);
    engine::Input::Reset();
    engine::VirtualInput::Reset();
    return 0;
}
