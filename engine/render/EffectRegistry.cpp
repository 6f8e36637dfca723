#include "engine/render/internal/EffectRegistry.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/render/EffectRenderer.h"

namespace engine {

namespace {
// Removes the entry at `index` by moving the last one into its place; `slot` is where entries keep their index.
template <typename T>
void SwapRemove(std::vector<T*>& list, std::size_t index, std::size_t T::*slot)
{
    list[index] = list.back();
    list[index]->*slot = index;
    list.pop_back();
}

// Steps the effects after every object has moved in LateUpdate, so particles leave from where their
// emitters are drawn; in scaled time, so a paused game holds them.
class EffectSystem final : public EngineSystem {
public:
    void RunPhase(FramePhase) override { EffectRegistry::Instance().StepAll(Time::DeltaTime()); }
};

const bool registered = StandardSystems::Register(
    []() -> std::unique_ptr<EngineSystem> { return std::make_unique<EffectSystem>(); },
    {FramePhase::AfterLateUpdate});
} // namespace

EffectRegistry::EffectRegistry()
{
    renderers.reserve(Room);
    stepped.reserve(Room);
}

EffectRegistry& EffectRegistry::Instance()
{
    static EffectRegistry registry;
    return registry;
}

void EffectRegistry::Add(EffectRenderer& renderer)
{
    renderer.registryIndex = renderers.size();
    renderers.push_back(&renderer);
}

void EffectRegistry::Remove(EffectRenderer& renderer)
{
    SwapRemove(renderers, renderer.registryIndex, &EffectRenderer::registryIndex);
}

void EffectRegistry::Wake(SteppedEffect& effect)
{
    if (IsAwake(effect))
        return;
    effect.steppedIndex = stepped.size();
    stepped.push_back(&effect);
}

void EffectRegistry::Sleep(SteppedEffect& effect)
{
    if (!IsAwake(effect))
        return;
    SwapRemove(stepped, effect.steppedIndex, &SteppedEffect::steppedIndex);
    effect.steppedIndex = NotStepped;
}

void EffectRegistry::StepAll(float deltaTime)
{
    for (std::size_t i = 0; i < stepped.size();) {
        SteppedEffect* effect = stepped[i];
        if (effect->Step(deltaTime))
            ++i;
        else
            Sleep(*effect);
    }
}

} // namespace engine
