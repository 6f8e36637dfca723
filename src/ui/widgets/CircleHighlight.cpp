/*
 * Writes the ring's progress and colour into its renderer's property block each frame, and does
 * nothing without a renderer.
 */
#include "src/ui/widgets/CircleHighlight.h"

#include "engine/core/Time.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"

namespace Game {

void CircleHighlight::Update()
{
    engine::EffectRenderer* ring = m_Renderer.Get();
    if (ring == nullptr)
        return;
    static const int progressId = engine::Shader::PropertyToID("_Progress");
    // The block is filled from the renderer first, so the write back below keeps the other values
    // in it.
    ring->GetPropertyBlock(m_PropertyBlock);
    // Repeat wraps the product into 0..1: at speed 0.5 and 5 s, 2.5 becomes 0.5.
    m_PropertyBlock.SetFloat(progressId, engine::Mathf::Repeat(engine::Time::UnscaledTime() * m_Speed, 1.0f));
    if (const engine::SpriteRenderer* sprite = m_ControlSpriteRender.Get())
        m_PropertyBlock.SetColor(engine::Shader::ColorId(), sprite->GetColor());
    ring->SetPropertyBlock(m_PropertyBlock);
}

void CircleHighlight::Declare(engine::Declaration<CircleHighlight>& d)
{
    d.Field("m_Renderer", &CircleHighlight::m_Renderer)
        .Field("m_ControlSpriteRender", &CircleHighlight::m_ControlSpriteRender)
        .Field("m_Speed", &CircleHighlight::m_Speed);
}

ENGINE_REGISTER_TYPE(Game::CircleHighlight);

} // namespace Game
