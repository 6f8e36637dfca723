/*
 * Runs camera effects on a bare rig and checks how they move it frame by frame. The fixture makes
 * an effect registry, a camera manager whose rig the effects take, and a driver that steps the
 * registry in LateUpdate. A test makes an effect with Make, sets its fields, calls Play and then
 * advances time with Frames. The probe effect shows the timing alone, while the real effects are
 * judged by the rig's position and rotation.
 */
#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/effects/EffectManager.h"
#include "src/camera/effects/Earthquake.h"
#include "src/camera/effects/ExplosionCFX.h"
#include "src/camera/effects/Fall.h"
#include "src/camera/effects/FireKick.h"
#include "src/camera/effects/No.h"
#include "src/camera/effects/SmoothRandom.h"
#include "src/camera/effects/SprintShake.h"
#include "src/camera/effects/Stomp.h"
#include "src/camera/effects/Yes.h"

#include "support/EngineTest.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

using namespace Game::Character::CameraEffects;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Stands in for the camera manager's late step.
class EffectDriver : public engine::Component {
public:
    void LateUpdate() override { EffectManager::Instance()->PostUpdate(); }
};

// Records what the timing of the base hands to an effect.
class ProbeEffect final : public CameraEffect {
public:
    struct Seen {
        FadeState state;
        float fadeIn;
        float fadeOut;
    };
    // One entry per OnUpdate, copied at that moment, so a test can look back at earlier frames
    // after the effect has ended.
    std::vector<Seen> updates;
    int plays = 0;
    int stops = 0;

    static void Declare(engine::Declaration<ProbeEffect>& d) { d.Inherit<CameraEffect>(); }

protected:
    void OnPlay() override { ++plays; }
    void OnStop() override { ++stops; }
    void OnUpdate() override { updates.push_back({fadeState, fadeInNormalized, fadeOutNormalized}); }
};

// Compares by angle with a small tolerance, because adding and removing an offset in floats does
// not give back the exact components.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b) < 1e-2f; }

} // namespace

class EffectsTest : public EngineTest {
protected:
    EffectsTest()
    {
        SmoothRandom::Seed(NoiseSeed); // a clock-seeded shake can pass for no shake in a frame or two
        engine::GameObject* root = engine::GameObject::Create("GameCamera");
        manager = root->AddComponent<EffectManager>();
        root->AddComponent<EffectDriver>();
        rig = &MakeCameraManager()->transform();
        rig->SetPosition({0, 10, 0});
        rig->SetRotation(start);
        // One frame passes before the test body, so the first-frame work of these components is
        // done when an effect is made.
        Frames(1);
    }

    // A camera manager without modes on the rig's object: the effects take its rig.
    Game::Character::CameraManager* MakeCameraManager(engine::GameObject* object = nullptr)
    {
        if (!object) {
            object = engine::GameObject::Create("Rig");
            // The object stays inactive while its components are added, so the rig cameras and the
            // target are set before it becomes active.
            object->SetActive(false);
            auto* multi = object->AddComponent<Game::Character::MultiCamera>();
            multi->rigCameras = {object->AddComponent<engine::Camera>()};
        }
        auto* cameraManager = object->AddComponent<Game::Character::CameraManager>();
        // An object passed in keeps the camera components it already has and gains just a new
        // manager, whose target is the same transform.
        cameraManager->CameraTarget = &object->transform();
        object->SetActive(true);
        return cameraManager;
    }

    template <typename T>
    T& Make(float length = 1.0f, float fadeIn = 0.0f, float fadeOut = 0.0f)
    {
        // The defaults give an effect of one second without fades. Fields of the concrete class,
        // such as Mass or Angle, are left to the test and must be set before Play.
        T& effect = *manager->Create<T>();
        effect.Length = length;
        effect.FadeIn = fadeIn;
        effect.FadeOut = fadeOut;
        return effect;
    }

    static constexpr std::uint32_t NoiseSeed = 20240611;
    const Quaternion start = Quaternion::Euler(10, 30, 0);
    EffectManager* manager = nullptr;
    engine::Transform* rig = nullptr;
};

TEST_F(EffectsTest, FadeStatesFollowTheTimeout)
{
    ProbeEffect& probe = Make<ProbeEffect>(1.0f, 0.5f, 0.5f);
    probe.Play();
    Frames(5, 0.25f);
    // 0.25: fading in; 0.5: full; 0.75: fading out; 1.0: still full length. 1.25 ends it without a new update.
    ASSERT_EQ(probe.updates.size(), 4u);
    EXPECT_EQ(probe.updates[0].state, FadeState::FadeIn);
    // 0.25 s into a fade of 0.5 s is half.
    EXPECT_FLOAT_EQ(probe.updates[0].fadeIn, 0.5f);
    EXPECT_EQ(probe.updates[1].state, FadeState::Full);
    EXPECT_FLOAT_EQ(probe.updates[1].fadeIn, 1.0f);
    EXPECT_FLOAT_EQ(probe.updates[1].fadeOut, 0.0f);
    EXPECT_EQ(probe.updates[2].state, FadeState::FadeOut);
    // The fade-out covers the last 0.5 s and so begins at 0.5; at 0.75 it is half done.
    EXPECT_FLOAT_EQ(probe.updates[2].fadeOut, 0.5f);
    EXPECT_FALSE(probe.Playing);
    EXPECT_EQ(probe.stops, 1);
}

TEST_F(EffectsTest, FadeOutWinsWhenBothFadesApply)
{
    ProbeEffect& probe = Make<ProbeEffect>(1.0f, 0.8f, 0.8f);
    probe.Play();
    // At 0.5 s both fades apply: the fade-in runs until 0.8, and the fade-out has run since 1 -
    // 0.8 = 0.2.
    Frames(2, 0.25f);
    EXPECT_EQ(probe.GetFadeState(), FadeState::FadeOut);
}

TEST_F(EffectsTest, PlayClampsTheFadesToTheLength)
{
    // A fade longer than the effect is cut to its length, and a negative one becomes zero. Play
    // writes the result back into the fields.
    ProbeEffect& probe = Make<ProbeEffect>(1.0f, 3.0f, -1.0f);
    probe.Play();
    EXPECT_FLOAT_EQ(probe.FadeIn, 1.0f);
    EXPECT_FLOAT_EQ(probe.FadeOut, 0.0f);
}

TEST_F(EffectsTest, LoopingEffectRestartsAndKeepsPlaying)
{
    ProbeEffect& probe = Make<ProbeEffect>(0.5f);
    probe.Loop = true;
    probe.Play();
    // The time reaches 0.25, 0.5 and then 0.75, which is past the length. The third frame starts
    // the effect again at time 0 and still updates it, whereas an effect without Loop ends without
    // an update.
    Frames(3, 0.25f);
    EXPECT_TRUE(probe.Playing);
    EXPECT_EQ(probe.plays, 2);
    EXPECT_FLOAT_EQ(probe.Timeout(), 0.0f);
    EXPECT_EQ(probe.updates.size(), 3u);
}

TEST_F(EffectsTest, CreateByTypeGivesOneComponentPerClass)
{
    // A number that stands for no effect gives null and registers nothing; the registry holds one
    // entry after the next two calls.
    EXPECT_EQ(manager->Create(static_cast<Type>(7)), nullptr);
    CameraEffect* first = manager->Create(Type::SprintShake);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->Create(Type::SprintShake), first);
    EXPECT_EQ(manager->Effects().size(), 1u);
    EXPECT_EQ(first->RigCamera(), rig);
    // Its first frame does not register it again.
    Frames(1);
    EXPECT_EQ(manager->Effects().size(), 1u);
    // Delete takes the effect out of the registry.
    first->Delete();
    EXPECT_TRUE(manager->Effects().empty());
}

TEST_F(EffectsTest, SceneEffectRegistersItselfOnItsFirstFrame)
{
    // Added directly to the object and not through Create, so it joins the registry in its first
    // frame.
    Earthquake* placed = manager->gameObject().AddComponent<Earthquake>();
    EXPECT_TRUE(manager->Effects().empty());
    Frames(1);
    ASSERT_EQ(manager->Effects().size(), 1u);
    EXPECT_EQ(placed->RigCamera(), rig);
}

TEST_F(EffectsTest, ARegistryMadeAfterTheCameraManagerGivesItsEffectsTheRig)
{
    engine::GameObject* later = engine::GameObject::Create("LaterEffects");
    // The camera manager exists already, so this registry has to look the rig up and cannot wait
    // to be told of it.
    EffectManager* second = later->AddComponent<EffectManager>();
    Earthquake* quake = second->Create<Earthquake>();
    EXPECT_EQ(quake->RigCamera(), rig);
    quake->Play();
    EXPECT_TRUE(quake->Playing);
}

TEST_F(EffectsTest, AnEffectMadeBeforeTheCameraManagerFindsTheRigWhenItPlays)
{
    // Removes just the manager component. The rig's object stays, and a new manager is put on it
    // below so that the same transform is found again.
    engine::Object::DestroyImmediate(Game::Character::CameraManager::Instance());
    Earthquake& quake = Make<Earthquake>();
    EXPECT_EQ(quake.RigCamera(), nullptr);
    // Without a rig Play leaves the effect stopped. The effect is not spoiled by this: the later
    // Play looks for the rig again and succeeds.
    quake.Play();
    EXPECT_FALSE(quake.Playing);
    MakeCameraManager(&rig->gameObject());
    quake.Play();
    EXPECT_TRUE(quake.Playing);
    EXPECT_EQ(quake.RigCamera(), rig);
}

TEST_F(EffectsTest, PositionEffectsTakeTheirLastStepInTheFrameTheyEnd)
{
    struct Case {
        const char* name;
        std::function<SpringEffect&()> make;
    };
    // Gives the three effects the same spring and a length of 0.1 s, so one expected distance fits
    // them all.
    auto sprung = [](SpringEffect& e) -> SpringEffect& {
        e.Length = 0.1f;
        e.Mass = 1;
        e.Distance = 1;
        e.Strength = 100;
        return e;
    };
    const Case cases[] = {
        {"stomp", [&]() -> SpringEffect& { return sprung(Make<Stomp>()); }},
        {"fall", [&]() -> SpringEffect& { Fall& e = Make<Fall>(); e.ImpactVelocity = 10; return sprung(e); }},
        {"explosion", [&]() -> SpringEffect& { ExplosionCFX& e = Make<ExplosionCFX>(); e.position = {0, 10, 10}; return sprung(e); }},
    };
    for (const Case& c : cases) {
        // Position effects add to where the rig stands and do not take the offset back, so each
        // case starts from a reset rig.
        rig->SetPositionAndRotation({0, 10, 0}, start);
        SpringEffect& effect = c.make();
        effect.Play();
        // The first step: force -100, velocity -6, displacement 1 - 0.36 = 0.64. The time is 0.06,
        // still within the length; the next frame brings it to 0.12 and ends the effect.
        Frames(1, 0.06f);
        const Vector3 before = rig->Position();
        Frames(1, 0.06f);
        EXPECT_FALSE(effect.Playing) << c.name;
        // The spring's second step: velocity -9.84, displacement 0.0496 (was 0.64).
        EXPECT_NEAR((rig->Position() - before).Magnitude(), 0.0496f, 1e-4f) << c.name;
        EXPECT_TRUE(SameRotation(rig->Rotation(), start)) << c.name;
        effect.Delete();
        // Taken out of the registry first and then destroyed, so the registry is not left holding
        // a destroyed effect.
        engine::Object::DestroyImmediate(&effect);
    }
}

TEST_F(EffectsTest, StompBobsOnItsSpring)
{
    Stomp& stomp = Make<Stomp>();
    stomp.Mass = 1;
    stomp.Distance = 1;
    stomp.Strength = 100;
    stomp.Play();
    Frames(1, 0.01f);
    // The spring goes from 1 to 1 - 100 * 0.01 * 0.01 = 0.99, and that is added to the height of
    // 10.
    EXPECT_NEAR(rig->Position().y, 10.99f, 1e-4f);
}

TEST_F(EffectsTest, FallDipIsLimitedByTheImpact)
{
    struct Case {
        float impact;
        float limit;
    };
    // An impact of 4 allows a dip of 0.8, a fifth of it. For 20 a fifth would be 4, but the limit
    // stops at 2.
    for (const Case c : {Case{4, 0.8f}, Case{20, 2.0f}}) {
        rig->SetPosition({0, 10, 0});
        Fall& fall = Make<Fall>();
        fall.Mass = 1;
        fall.Distance = 5; // held at 5 by a spring without strength
        fall.ImpactVelocity = c.impact;
        fall.Play();
        Frames(1, 0.1f);
        EXPECT_FLOAT_EQ(fall.GetDistanceMax(), c.limit) << c.impact;
        // The displacement of 5 exceeds both limits, so the rig sinks by the limit itself, to 9.2
        // and then to 8.
        EXPECT_NEAR(rig->Position().y, 10 - c.limit, 1e-4f) << c.impact;
        fall.Stop();
    }
}

TEST_F(EffectsTest, NodCompletesOneCycleInTwoPiOverSpeed)
{
    Yes& nod = Make<Yes>(5.0f);
    nod.Angle = 10;
    nod.Play();
    // A quarter of a cycle at the default speed of 10: 10 * pi / 20 = pi / 2, where the sine is 1
    // and the nod reaches its full angle. The pitch is then 10 + 10 = 20.
    const float quarter = std::numbers::pi_v<float> / 20.0f;
    Frames(1, quarter);
    EXPECT_TRUE(SameRotation(rig->Rotation(), Quaternion::Euler(20, 30, 0)));
    Frames(3, quarter);
    EXPECT_TRUE(SameRotation(rig->Rotation(), start));
    EXPECT_EQ(rig->Position(), Vector3(0, 10, 0));
}

TEST_F(EffectsTest, HeadShakeTurnsAboutTheLocalVertical)
{
    No& shake = Make<No>(5.0f);
    shake.Angle = 10;
    shake.Play();
    Frames(1, std::numbers::pi_v<float> / 20.0f);
    // At the quarter cycle the full 10 degrees go into the yaw, 30 to 40, and the pitch stays at
    // 10.
    EXPECT_TRUE(SameRotation(rig->Rotation(), Quaternion::Euler(10, 40, 0)));
}

TEST_F(EffectsTest, FireKickPitchesUpAndEasesBack)
{
    FireKick& kick = Make<FireKick>(1.0f);
    kick.KickTime = 0.5f;
    kick.KickAngle = 4;
    kick.Play();
    Frames(1, 0.25f);
    // LerpS2 at 0.5 of the kick time: 0.625 of the angle, upwards.
    EXPECT_TRUE(SameRotation(rig->Rotation(), Quaternion::Euler(10 - 2.5f, 30, 0)));
    Frames(1, 0.25f);
    // At the end of the kick time the whole angle is reached: 10 - 4 = 6.
    EXPECT_TRUE(SameRotation(rig->Rotation(), Quaternion::Euler(6, 30, 0)));
    Frames(1, 0.25f);
    // Half of the remaining 0.5 s has passed, so half the angle is left: 10 - 2 = 8.
    EXPECT_TRUE(SameRotation(rig->Rotation(), Quaternion::Euler(8, 30, 0)));
}

TEST_F(EffectsTest, EffectsThatWouldBreakTheCameraRefuseToPlay)
{
    // The mass is left unset. The fall below is given one, so that its negative length is the sole
    // reason to refuse.
    Stomp& massless = Make<Stomp>();
    massless.Play();
    EXPECT_FALSE(massless.Playing);
    Earthquake& instant = Make<Earthquake>(0.0f);
    instant.Play();
    EXPECT_FALSE(instant.Playing);
    Fall& fall = Make<Fall>(-1.0f);
    fall.Mass = 1;
    fall.Play();
    EXPECT_FALSE(fall.Playing);
}

TEST_F(EffectsTest, KickTakingTheWholeLengthStaysFinite)
{
    FireKick& kick = Make<FireKick>(0.5f);
    // The kick fills the whole length and leaves no time to ease back. A share taken of that zero
    // time would be 0 / 0, and a NaN in the rotation would stay in the rig.
    kick.KickTime = 0.5f;
    kick.KickAngle = 4;
    kick.Play();
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.125f);
        const Quaternion r = rig->Rotation();
        ASSERT_FALSE(std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z) || std::isnan(r.w)) << i;
    }
    // The time is now 0.625, past the length, so the effect ends and takes its offset with it.
    Frames(1, 0.125f);
    EXPECT_FALSE(kick.Playing);
    EXPECT_TRUE(SameRotation(rig->Rotation(), start));
}

TEST_F(EffectsTest, RotationEffectsLeaveNoOffsetBehind)
{
    struct Case {
        const char* name;
        std::function<CameraEffect&()> make;
    };
    // Size or angle is set in each case, because an effect without either would pass by not moving
    // the rig.
    const Case cases[] = {
        {"earthquake", [this]() -> CameraEffect& { Earthquake& e = Make<Earthquake>(); e.Size = 5; return e; }},
        {"sprint shake", [this]() -> CameraEffect& { SprintShake& e = Make<SprintShake>(); e.Size = 5; return e; }},
        {"kick", [this]() -> CameraEffect& { FireKick& e = Make<FireKick>(); e.KickTime = 0.5f; e.KickAngle = 5; return e; }},
        {"nod", [this]() -> CameraEffect& { Yes& e = Make<Yes>(); e.Angle = 5; return e; }},
        {"head shake", [this]() -> CameraEffect& { No& e = Make<No>(); e.Angle = 5; return e; }},
    };
    for (const Case& c : cases) {
        // Stopped halfway.
        CameraEffect& effect = c.make();
        effect.Play();
        Frames(2, 0.15f);
        // Proves that there is an offset to remove; without this the check after Stop could pass
        // for an effect that did nothing. The nod, for example, stands at 5 * sin(3), about 0.7
        // degrees.
        EXPECT_FALSE(SameRotation(rig->Rotation(), start)) << c.name;
        effect.Stop();
        EXPECT_TRUE(SameRotation(rig->Rotation(), start)) << c.name;
        // Run to its end, then a few more frames.
        effect.Play();
        // 1.5 s in total: the effect ends in the seventh frame, at 1.05, and three more frames
        // show that nothing moves the rig afterwards.
        Frames(10, 0.15f);
        EXPECT_FALSE(effect.Playing) << c.name;
        EXPECT_TRUE(SameRotation(rig->Rotation(), start)) << c.name;
        effect.Delete();
        engine::Object::DestroyImmediate(&effect);
    }
}

TEST_F(EffectsTest, StopAllStopsEveryEffect)
{
    // Both lengths are far beyond the single frame, so neither effect can end by itself before
    // StopAll. Their offsets lie on one rig and must both come off.
    Earthquake& quake = Make<Earthquake>(5.0f);
    SprintShake& sprint = Make<SprintShake>(5.0f);
    quake.Play();
    sprint.Play();
    Frames(1);
    manager->StopAll();
    EXPECT_FALSE(quake.Playing);
    EXPECT_FALSE(sprint.Playing);
    EXPECT_TRUE(SameRotation(rig->Rotation(), start));
}
