/*
 * Tests camera zones, which change a camera setting when a marked object enters and can undo it on
 * exit or after a time. The fixture builds a rig with two modes, each beside its own
 * configuration, and puts one zone at the origin. Most tests call the zone's enter and exit
 * handlers directly, and one goes through the physics. Results are read mainly from the stored
 * configuration, since the lens follows it with a blend.
 */
#include "support/CameraRigTest.h"

#include "src/camera/config/FPSConfig.h"
#include "src/camera/config/ThirdPersonConfig.h"
#include "src/camera/demo/RTSProjector.h"
#include "src/camera/effects/EffectManager.h"
#include "src/camera/events/CameraEvent.h"
#include "src/camera/events/CameraTrigger.h"
#include "src/camera/modes/FPSCameraMode.h"
#include "src/camera/modes/ThirdPersonCameraMode.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace Game::Character;
using Events::CameraEvent;
using Events::EventType;
using engine::Vector3;

namespace {

// A rig with the third-person mode current and the first-person mode beside it, a zone at the origin and two
// stand-ins for the hero: objects marked with CameraTrigger (the hero does not exist yet).
class CameraEventTest : public CameraRigTest {
protected:
    CameraEventTest()
    {
        engine::GameObject* third = Child("ThirdPerson");
        thirdConfig = third->AddComponent<Config::ThirdPersonConfig>();
        auto* mode = third->AddComponent<Modes::ThirdPersonCameraMode>();
        engine::GameObject* first = Child("FPS");
        fpsConfig = first->AddComponent<Config::FPSConfig>();
        first->AddComponent<Modes::FPSCameraMode>();
        // The mode handed over here is the current one, so a zone changes the third-person
        // configuration until a test switches modes.
        MakeManager(mode);
        engine::GameObject* zoneObject = engine::GameObject::Create("Zone");
        zoneObject->AddComponent<engine::BoxCollider>()->SetTrigger(true);
        zone = zoneObject->AddComponent<CameraEvent>();
        hero = StandIn("Hero");
        other = StandIn("Other");
        // This box has no CameraTrigger, so its entry must not set the zone off.
        plain = &SceneryBox("Crate", {0, 0, 0}, {1, 1, 1});
        Step();
    }
    engine::Collider* StandIn(const std::string& name)
    {
        engine::BoxCollider& box = SceneryBox(name, {0, 0, 20}, {1, 1, 1});
        box.gameObject().AddComponent<Events::CameraTrigger>();
        return &box;
    }
    // Sets just what is to change. How it is smoothed or undone stays with the test, and without
    // such a flag the change is lasting.
    void ZoneOnFov(float value)
    {
        zone->Type = EventType::ConfigParam;
        zone->StringParam0 = "FOV";
        zone->ConfigParamValueType = Config::ConfigValue::Range;
        zone->ConfigParamFloat = value;
    }
    // Reads the value stored in the "Default" mode and not the lens, which takes several frames to
    // reach it.
    float StoredFov() const { return thirdConfig->GetFloat("Default", "FOV"); }

    Config::ThirdPersonConfig* thirdConfig = nullptr;
    Config::FPSConfig* fpsConfig = nullptr;
    CameraEvent* zone = nullptr;
    engine::Collider* hero = nullptr;
    engine::Collider* other = nullptr;
    engine::Collider* plain = nullptr;
};

TEST_F(CameraEventTest, RangeParameterIsSetOnEntryAndRestoredWhenTheSameObjectLeaves)
{
    ZoneOnFov(30.0f);
    zone->RestoreOnExit = true;
    zone->OnTriggerEnter(*plain);
    EXPECT_FALSE(zone->Busy());
    EXPECT_EQ(StoredFov(), 60.0f);
    zone->OnTriggerEnter(*hero);
    EXPECT_EQ(StoredFov(), 30.0f);
    // A second marked object changes nothing while the zone is busy, and its leaving undoes nothing.
    zone->OnTriggerEnter(*other);
    zone->OnTriggerExit(*other);
    EXPECT_TRUE(zone->Busy());
    EXPECT_EQ(StoredFov(), 30.0f);
    zone->OnTriggerExit(*hero);
    // The zone remembers who entered: the exit of the hero frees it, where that of the other
    // object did not.
    EXPECT_FALSE(zone->Busy());
    EXPECT_EQ(StoredFov(), 60.0f);
}

TEST_F(CameraEventTest, EnteringAndLeavingThroughThePhysicsOfTheStandIn)
{
    ZoneOnFov(30.0f);
    zone->RestoreOnExit = true;
    // The body lets the physics report the overlap; being kinematic, it stays where the test puts
    // it.
    hero->gameObject().AddComponent<engine::Rigidbody>()->SetKinematic(true);
    hero->transform().SetPosition({0, 0, 0});
    Step(3);
    EXPECT_TRUE(zone->Busy());
    EXPECT_EQ(StoredFov(), 30.0f);
    // The camera blends to it through the configuration's own step.
    Step(30);
    EXPECT_NEAR(lens->FieldOfView(), 30.0f, 1e-3f);
    hero->transform().SetPosition({0, 0, 20});
    Step(3);
    EXPECT_FALSE(zone->Busy());
    EXPECT_EQ(StoredFov(), 60.0f);
}

TEST_F(CameraEventTest, SmoothedChangeIsHalfwayAfterHalfTheTimeAndTheTweenEndsWithItsLastFrame)
{
    ZoneOnFov(30.0f);
    zone->SmoothFloatParams = true;
    zone->SmoothTimeout = 1.0f;
    zone->OnTriggerEnter(*hero);
    // 30 steps are half of the 1 s timeout, so the value is halfway from 60 to 30. The 32 steps
    // after that go just past the end, and the tween has to be gone by then.
    Step(30);
    EXPECT_NEAR(StoredFov(), 45.0f, 1e-3f);
    EXPECT_EQ(zone->RunningTweens(), 1u);
    Step(32);
    EXPECT_EQ(zone->RunningTweens(), 0u);
    EXPECT_NEAR(StoredFov(), 30.0f, 1e-4f);
}

TEST_F(CameraEventTest, VectorAndBoolParametersAreSetAtOnce)
{
    struct Case {
        const char* name;
        Config::ConfigValue kind;
        const char* key;
    };
    for (const Case c : {Case{"Vector3", Config::ConfigValue::Vector3, "TargetOffset"},
                         Case{"Bool", Config::ConfigValue::Bool, "Orthographic"}}) {
        SCOPED_TRACE(c.name);
        zone->Type = EventType::ConfigParam;
        zone->StringParam0 = c.key;
        zone->ConfigParamValueType = c.kind;
        // Both values are filled in for either case; the kind and the key decide which one the
        // zone writes.
        zone->ConfigParamVector3 = {1, 2, 3};
        zone->ConfigParamBool = true;
        zone->RestoreOnExit = true;
        const Vector3 offset = thirdConfig->GetVector3("Default", "TargetOffset");
        zone->OnTriggerEnter(*hero);
        if (c.kind == Config::ConfigValue::Vector3)
            EXPECT_EQ(thirdConfig->GetVector3("Default", c.key), (Vector3{1, 2, 3}));
        else
            EXPECT_TRUE(thirdConfig->GetBool("Default", c.key));
        zone->OnTriggerExit(*hero);
        // Both parameters are checked in both rounds, so a write to the wrong one is noticed too.
        EXPECT_EQ(thirdConfig->GetVector3("Default", "TargetOffset"), offset);
        EXPECT_FALSE(thirdConfig->GetBool("Default", "Orthographic"));
    }
}

TEST_F(CameraEventTest, TimedUndoComesOnTheFirstFrameTheCountdownDropsBelowZero)
{
    ZoneOnFov(30.0f);
    zone->RestoreOnTimeout = true;
    zone->RestoreTimeout = 2.0f;
    zone->OnTriggerEnter(*hero);
    // Leaving does not undo the change here, because just the timed undo is switched on.
    zone->OnTriggerExit(*hero);
    // Any collider entering restarts the countdown.
    Step(60);
    // One of the two seconds has passed. The unmarked crate cannot set the zone off, but its entry
    // puts the countdown back to 2 s; otherwise the change would be undone within the next 120
    // steps.
    zone->OnTriggerEnter(*plain);
    Step(120);
    EXPECT_EQ(StoredFov(), 30.0f);
    EXPECT_TRUE(zone->Busy());
    Step(2);
    EXPECT_EQ(StoredFov(), 60.0f);
    EXPECT_FALSE(zone->Busy());
}

TEST_F(CameraEventTest, UndoWritesBackToTheConfigurationChangedOnEntryAfterAModeSwitch)
{
    ZoneOnFov(30.0f);
    zone->RestoreOnExit = true;
    // Recorded before the entry, to show later that the undo did not land in the configuration of
    // the mode that is current on exit.
    const float fpsFov = fpsConfig->GetFloat("Default", "FOV");
    zone->OnTriggerEnter(*hero);
    manager->SetMode(Modes::Type::FPS);
    zone->OnTriggerExit(*hero);
    EXPECT_EQ(StoredFov(), 60.0f);
    EXPECT_EQ(fpsConfig->GetFloat("Default", "FOV"), fpsFov);
}

TEST_F(CameraEventTest, ConfigurationModeIsSwitchedAndSwitchedBackInTheSameConfiguration)
{
    zone->Type = EventType::ConfigMode;
    zone->StringParam0 = "Crouch";
    zone->RestoreOnExit = true;
    zone->OnTriggerEnter(*hero);
    EXPECT_TRUE(zone->ParamChanged());
    EXPECT_EQ(thirdConfig->GetCurrentMode(), "Crouch");
    manager->SetMode(Modes::Type::FPS);
    // The other configuration is put into the same mode on purpose: an undo aimed at the current
    // camera mode would move it back to "Default".
    fpsConfig->SetCameraMode("Crouch");
    zone->OnTriggerExit(*hero);
    EXPECT_EQ(thirdConfig->GetCurrentMode(), "Default");
    EXPECT_EQ(fpsConfig->GetCurrentMode(), "Crouch");
    // To the mode already current nothing switches, and the last result stands.
    manager->SetMode(Modes::Type::ThirdPerson);
    zone->StringParam0 = "Default";
    zone->OnTriggerEnter(*hero);
    EXPECT_TRUE(zone->ParamChanged());
    EXPECT_EQ(thirdConfig->GetCurrentMode(), "Default");
}

TEST_F(CameraEventTest, MessagesReachOnlyOperationsTheGameDeclares)
{
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->AddComponent<engine::MeshFilter>();
    auto* renderer = marker->AddComponent<engine::MeshRenderer>();
    marker->AddComponent<Extras::RTSProjector>();
    zone->Type = EventType::CustomMessage;
    zone->CustomObject = marker;
    // The first text is sent on entry and the second on exit, so the pair undoes itself.
    zone->StringParam0 = "Disable";
    zone->StringParam1 = "Enable";
    zone->RestoreOnExit = true;
    zone->OnTriggerEnter(*hero);
    EXPECT_FALSE(renderer->Enabled());
    zone->OnTriggerExit(*hero);
    EXPECT_TRUE(renderer->Enabled());

    // Captured from here on, so the count covers the refused message alone.
    engine::LogCapture log;
    zone->StringParam0 = "Destroy";
    zone->OnTriggerEnter(*hero);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Camera zone \"Zone\": \"Marker\" has no operation \"Destroy\"; the message is refused"));
    // A refused name has no effect on the object; the marker is still active.
    EXPECT_TRUE(marker->ActiveSelf());
}

TEST_F(CameraEventTest, SpringEffectWithoutMassRefusesToPlay)
{
    // The registry is added by this test alone. The zone makes its effect through it, so the
    // effect is registered even though it does not start.
    auto* effects = root->AddComponent<CameraEffects::EffectManager>();
    zone->Type = EventType::Effect;
    zone->CameraEffect = CameraEffects::Type::Explosion;
    engine::LogCapture log;
    zone->OnTriggerEnter(*hero);
    ASSERT_EQ(effects->Effects().size(), 1u);
    // The zone sets no mass on the explosion, so Play refuses with a single warning.
    EXPECT_FALSE(effects->Effects()[0]->Playing);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(CameraEventTest, LookAtZoneRestoresTheRecordedModesConfiguration)
{
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    zone->Type = EventType::LookAt;
    zone->LookAtTo = true;
    zone->LookAtToObject = &spot->transform();
    zone->RestoreOnExit = true;
    zone->RestoreConfiguration = true;
    zone->RestoreConfigurationName = "Aim";
    zone->OnTriggerEnter(*hero);
    // The zone keeps what it found on entry in a variant. The type is asserted first because
    // std::get throws on any other content.
    ASSERT_TRUE(std::holds_alternative<Modes::Type>(zone->OldParam0()));
    EXPECT_EQ(std::get<Modes::Type>(zone->OldParam0()), Modes::Type::ThirdPerson);
    zone->OnTriggerExit(*hero);
    // On exit the configuration name goes to the mode recorded on entry, here the third-person
    // one.
    EXPECT_EQ(manager->GetCameraModeByType(Modes::Type::ThirdPerson).DefaultConfiguration, "Aim");
}

} // namespace
