#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/EffectRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

// A pulsing highlight ring: every frame its renderer's "_Progress" runs from 0 to 1 over 1 / `m_Speed`
// seconds of unscaled time, so the pulse goes on while the game is paused, and the ring takes the colour of
// an optional sprite it belongs to. The values go through a property block, so a shared material stays shared.
class CircleHighlight : public engine::Component {
public:
    engine::Ref<engine::EffectRenderer> m_Renderer;
    engine::Ref<engine::SpriteRenderer> m_ControlSpriteRender;
    float m_Speed = 1.0f;

    void Update() override;

    static void Declare(engine::Declaration<CircleHighlight>& d);

private:
    engine::MaterialPropertyBlock m_PropertyBlock;
};

} // namespace Game
