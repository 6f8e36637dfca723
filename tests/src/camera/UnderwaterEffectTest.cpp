#include "support/CameraRigTest.h"

#include "src/camera/UnderwaterEffect.h"

#include "engine/render/RenderSettings.h"

using engine::CameraClearFlags;
using engine::Color;
using engine::RenderSettings;
using Game::GlobalComponent::UnderwaterEffect;

namespace {

// The rig camera at height 0 over a scene with grey fog from 10 to 200.
class UnderwaterEffectTest : public CameraRigTest {
protected:
    UnderwaterEffectTest()
    {
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(SceneFog);
        RenderSettings::SetFogStartDistance(10.0f);
        RenderSettings::SetFogEndDistance(200.0f);
        MakeManager(nullptr, {0, 0, 0});
        effect = engine::GameObject::Create("Underwater")->AddComponent<UnderwaterEffect>();
        effect->FogColor = Water;
        effect->FogStartDistance = 8.0f;
        Step();
    }
    ~UnderwaterEffectTest() override { RenderSettings::Reset(); }

    // One frame with the water surface reported at `surface`, or none.
    void Step(std::optional<float> surface = std::nullopt)
    {
        if (surface)
            effect->SetDepth(*surface);
        runtime.Step(Frame);
    }
    // The camera rises out of the water for a frame with no report, and goes back to 0.
    void Surface()
    {
        camera->transform().SetPosition({0, 10, 0});
        Step();
        camera->transform().SetPosition({0, 0, 0});
    }
    static void ExpectSceneFog(bool fog, const Color& colour, float start, float end)
    {
        EXPECT_EQ(RenderSettings::Fog(), fog);
        EXPECT_EQ(RenderSettings::FogColor(), colour);
        EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), start);
        EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), end);
    }

    static constexpr Color SceneFog{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color Water{0.0f, 0.2f, 0.3f, 1.0f};
    UnderwaterEffect* effect = nullptr;
};

TEST_F(UnderwaterEffectTest, TheCameraCountsAsUnderWaterATenthBelowTheSurface)
{
    struct Case {
        float surface;
        bool under;
    };
    const Case cases[] = {{0.1f, true}, {0.09f, false}, {-1.0f, false}, {5.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        Step(c.surface);
        EXPECT_EQ(effect->EffectEnabled(), c.under);
        Surface();
        EXPECT_FALSE(effect->EffectEnabled());
    }
}

TEST_F(UnderwaterEffectTest, FogBeforeDuringAndAfterTwoDives)
{
    ExpectSceneFog(true, SceneFog, 10.0f, 200.0f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Skybox);
    for (int frame = 0; frame < 3; ++frame)
        Step(1.0f);
    ExpectSceneFog(true, Water, 2.0f, 8.0f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), Water);
    // Without reports the last surface holds while the camera stays below it.
    Step();
    EXPECT_TRUE(effect->EffectEnabled());
    // Above it, the look goes at once, and the report is used up: back down, it stays gone.
    Surface();
    ExpectSceneFog(true, SceneFog, 10.0f, 200.0f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Skybox);
    Step();
    EXPECT_FALSE(effect->EffectEnabled());

    // Between the dives the scene turns its fog off and reddens it; the second dive gives that back.
    const Color dusk{0.8f, 0.3f, 0.2f, 1.0f};
    RenderSettings::SetFog(false);
    RenderSettings::SetFogColor(dusk);
    Step(2.0f);
    ExpectSceneFog(true, Water, 2.0f, 8.0f);
    Surface();
    ExpectSceneFog(false, dusk, 10.0f, 200.0f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Skybox);
}

TEST_F(UnderwaterEffectTest, SwitchingTheLookOnTwiceKeepsWhatItFoundTheFirstTime)
{
    effect->EnableEffect();
    effect->EnableEffect();
    effect->DisableEffect();
    ExpectSceneFog(true, SceneFog, 10.0f, 200.0f);
    // Disabling the component takes the look away.
    effect->EnableEffect();
    effect->SetEnabled(false);
    ExpectSceneFog(true, SceneFog, 10.0f, 200.0f);
    EXPECT_EQ(UnderwaterEffect::Instance(), effect);
}

} // namespace
