/*
 * Runs the highlight on a line renderer and checks the progress and colour it hands over for
 * drawing. The values go through the renderer's property block, so other users of the shared
 * material are not changed. The fixture gives that material a progress of its own, which makes a
 * write to the wrong place visible.
 */
#include "src/ui/widgets/CircleHighlight.h"

#include "support/EngineTest.h"

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Shader.h"

#include <memory>

using namespace engine;
using Game::CircleHighlight;

namespace {

class CircleHighlightTest : public EngineTest {
protected:
    CircleHighlightTest()
    {
        GameObject* object = GameObject::Create("Ring");
        ring = object->AddComponent<LineRenderer>();
        shared = std::make_shared<Material>();
        shared->SetFloat("_Progress", 0.25f);
        ring->SetSharedMaterial(shared);
        highlight = object->AddComponent<CircleHighlight>();
        highlight->m_Renderer = ring;
    }

    // Reads a fresh copy, so call it again after running more frames.
    MaterialPropertyBlock Block() const
    {
        MaterialPropertyBlock block;
        ring->GetPropertyBlock(block);
        return block;
    }

    LineRenderer* ring = nullptr;
    std::shared_ptr<Material> shared;
    CircleHighlight* highlight = nullptr;
};

TEST_F(CircleHighlightTest, ThePulseRunsOnUnscaledTimeWhilePausedAndWrapsAtOne)
{
    highlight->m_Speed = 2.0f;
    Time::SetTimeScale(0.0f);
    // 0.3 s at speed 2 gives 0.6, although scaled time stands still.
    Frames(3, 0.1f);
    EXPECT_NEAR(Block().GetFloat("_Progress"), 0.6f, 1e-4f);
    Frames(3, 0.1f);
    // 1.2 wraps to 0.2.
    EXPECT_NEAR(Block().GetFloat("_Progress"), 0.2f, 1e-4f);
    // The drawn value comes from the block, ahead of the material's 0.25.
    EXPECT_NEAR(ring->DrawnFloat(Shader::PropertyToID("_Progress"), 1.0f), 0.2f, 1e-4f);
    // The shared material keeps its own value.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Progress"), 0.25f);
    // The time scale is static state, so it is put back.
    Time::SetTimeScale(1.0f);
}

TEST_F(CircleHighlightTest, TheRingTakesTheControlSpritesColourOnlyWhenThereIsOne)
{
    Frames(1);
    EXPECT_FALSE(Block().HasColor("_Color"));
    EXPECT_EQ(ring->DrawnColor(), Color::White());

    GameObject* spriteObject = GameObject::Create("Marker");
    auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
    sprite->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    highlight->m_ControlSpriteRender = sprite;
    Frames(1);
    EXPECT_EQ(ring->DrawnColor(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    // The colour is followed from frame to frame, alpha included, not taken once.
    sprite->SetColor(Color(0.0f, 1.0f, 0.0f, 0.5f));
    Frames(1);
    EXPECT_EQ(ring->DrawnColor(), Color(0.0f, 1.0f, 0.0f, 0.5f));
}

TEST_F(CircleHighlightTest, WithoutARingNothingHappens)
{
    // Only the highlight's reference is cleared; the ring still exists, so its block can be read
    // below.
    highlight->m_Renderer.Reset();
    Frames(2);
    EXPECT_FALSE(Block().HasFloat("_Progress"));
}

} // namespace
