#pragma once

#include "app/InputScript.h"

#include "engine/core/EngineSystem.h"

#include <cstddef>

namespace app {

// Plays an input script into the engine's input layer, one frame at the start of each frame (before the
// physics steps), through the entry points the devices and on-screen controls use: keys and the mouse as the
// window's events do, virtual buttons as on-screen buttons do, virtual axes as a device value beside them.
// After the last entry everything is released.
class ScriptPlayer final : public engine::EngineSystem {
public:
    explicit ScriptPlayer(InputScript script) : script(std::move(script)) {}

    void RunPhase(engine::FramePhase) override;
    // Every frame of the script has been played.
    bool Finished() const { return entry >= script.Entries().size(); }

private:
    // Releases what `previous` held and `next` does not; null entries hold nothing.
    static void Change(const InputScript::Entry* previous, const InputScript::Entry* next);

    InputScript script;
    std::size_t entry = 0;
    int framesIntoEntry = 0;
    bool released = false;
};

} // namespace app
