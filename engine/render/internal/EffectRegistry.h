#pragma once

#include "engine/render/SteppedEffect.h"

#include <cstddef>
#include <vector>

namespace engine {

class EffectRenderer;

// The render module's own bookkeeping of effects (not for game code): the enabled effect renderers, which the
// renderer draws, and the effects that have work to do, which the effect system steps once a frame. Each
// joins and leaves in constant time, so the frame never looks at idle or disabled effects.
class EffectRegistry {
public:
    static EffectRegistry& Instance();

    const std::vector<EffectRenderer*>& Renderers() const { return renderers; }
    void Add(EffectRenderer& renderer);
    void Remove(EffectRenderer& renderer);

    // Joins the stepped list unless it is in it already.
    void Wake(SteppedEffect& effect);
    void Sleep(SteppedEffect& effect);
    bool IsAwake(const SteppedEffect& effect) const { return effect.steppedIndex != NotStepped; }
    // Steps every awake effect; those that report nothing left to do leave.
    void StepAll(float deltaTime);

private:
    static constexpr std::size_t NotStepped = static_cast<std::size_t>(-1);
    // Room for a busy street's effects (a crash's sparks and smoke beside the lamps and fountains), made with
    // the registry, so effects waking in play grow neither list.
    static constexpr std::size_t Room = 512;
    EffectRegistry();

    std::vector<EffectRenderer*> renderers;
    std::vector<SteppedEffect*> stepped;
};

} // namespace engine
