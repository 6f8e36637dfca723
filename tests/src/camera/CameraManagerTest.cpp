/*
 * Checks how the camera manager collects its modes, starts one, switches between them and blends
 * the camera from one pose to the next. Modes are made first, under the fixture's objects, and the
 * manager finds them as it wakes; from then on each Step runs a frame in which the current mode
 * poses the camera. The scripted modes hold a fixed pose and note the calls they get, so camera
 * movement during a switch comes from the manager's blend, and the order of calls can be compared
 * as a list.
 */
#include "support/CameraRigTest.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <stdexcept>
#include <vector>

using Game::Character::CameraManager;
using Game::Character::Modes::CameraMode;
using ModeType = Game::Character::Modes::Type;
using engine::Vector3;

namespace {

// A mode that holds the camera at a chosen pose and records the manager's calls.
class ScriptedMode : public CameraMode {
public:
    // Chosen by the test after the component is added; it has to be set before the manager wakes
    // and sorts the modes by type.
    ModeType kind = ModeType::Debug;
    Vector3 position;
    Vector3 forward = Vector3::Forward();
    float fov = 60.0f;
    // Calls in the order they came. PostUpdate is left out and counted below, as one entry a frame
    // would swamp the list.
    std::vector<std::string> calls;
    int postUpdates = 0;

    ModeType Type() const override { return kind; }
    void Init() override
    {
        CameraMode::Init();
        calls.push_back("Init");
    }
    void OnActivate() override { calls.push_back("OnActivate"); }
    void OnDeactivate() override { calls.push_back("OnDeactivate"); }
    void Reset() override { calls.push_back("Reset"); }
    void SetCameraTarget(engine::Transform* t) override
    {
        // The base keeps the target, which a test later reads back from `Target`, so the override
        // must still call it.
        CameraMode::SetCameraTarget(t);
        calls.push_back("SetCameraTarget");
    }
    void PostUpdate() override
    {
        ++postUpdates;
        // The pose is written whole each frame, with no smoothing here, so a camera short of
        // `position` shows the manager's blend at work.
        RigCamera->transform().SetPosition(position);
        RigCamera->transform().SetForward(forward);
        RigCamera->SetFieldOfView(fov);
    }

    static void Declare(engine::Declaration<ScriptedMode>& d) { d.Inherit<CameraMode>(); }
};

class CameraManagerTest : public CameraRigTest {
protected:
    // Must be called before the manager is made, as the modes are registered while it wakes.
    ScriptedMode* Mode(const std::string& name, ModeType kind, Vector3 position)
    {
        auto* mode = AddMode<ScriptedMode>(name);
        mode->kind = kind;
        mode->position = position;
        return mode;
    }
};

} // namespace

TEST_F(CameraManagerTest, StartModeActivatesWithoutABlendAndTheOthersHide)
{
    ScriptedMode* first = Mode("First", ModeType::Debug, {0, 0, -4});
    ScriptedMode* second = Mode("Second", ModeType::Orbit, {0, 10, -4});
    CameraManager& m = MakeManager(first);
    EXPECT_EQ(m.GetCurrentCameraMode(), first);
    EXPECT_FALSE(m.IsTransitioning());
    // The target and Init come before activation, so a mode has both by the time it is switched
    // on; Reset comes last.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"SetCameraTarget", "Init", "OnActivate", "Reset"}));
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_FALSE(second->gameObject().ActiveSelf());
    EXPECT_EQ(&m.GetCameraModeByType(ModeType::Orbit), second);
    EXPECT_EQ(CameraManager::Instance(), &m);
    EXPECT_EQ(m.CurrentCameraModeType(), static_cast<std::int32_t>(ModeType::Debug));
}

TEST_F(CameraManagerTest, UnknownTypeIsAnErrorNamingTheType)
{
    CameraManager& m = MakeManager(Mode("First", ModeType::Debug, {}));
    // Caught by hand because the message is checked as well as the type of the error.
    try {
        m.GetCameraModeByType(ModeType::Fly);
        FAIL() << "expected an error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Camera Manager not contains moode for 'Fly' mode type.");
    }
    // Switching and configuring by type fail in the same way as the lookup, instead of ignoring an
    // unknown type.
    EXPECT_THROW(m.SetMode(ModeType::Fly), std::out_of_range);
    EXPECT_THROW(m.SetDefaultConfiguration(ModeType::Fly, "Aim"), std::out_of_range);
}

TEST_F(CameraManagerTest, SecondModeOfATypeIsLoggedAndSkippedAndTheRestStillStarts)
{
    ScriptedMode* first = Mode("First", ModeType::Debug, {});
    ScriptedMode* twin = Mode("Twin", ModeType::Debug, {});
    ScriptedMode* later = Mode("Later", ModeType::Orbit, {});
    // Has to exist before the manager is made, since the error is logged while it wakes.
    engine::LogCapture log;
    // Starts with the mode that comes after the twin, which shows that registration went on past
    // the skipped one.
    CameraManager& m = MakeManager(later);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Camera Manager already contains mode for 'Debug' mode type; \"Twin\" is skipped."));
    EXPECT_EQ(&m.GetCameraModeByType(ModeType::Debug), first);
    EXPECT_EQ(&m.GetCameraModeByType(ModeType::Orbit), later);
    EXPECT_EQ(m.GetCurrentCameraMode(), later);
    // The twin is not registered but is hidden all the same, so it can't act on the camera beside
    // the first.
    EXPECT_FALSE(twin->gameObject().ActiveSelf());
}

TEST_F(CameraManagerTest, MissingTargetGetsADummyWithAWarning)
{
    engine::LogCapture log;
    // The rig is built here by hand so that CameraTarget stays empty when the manager wakes.
    engine::GameObject* rig = Child("Rig");
    rig->SetActive(false);
    rig->AddComponent<engine::Camera>();
    CameraManager* m = rig->AddComponent<CameraManager>();
    rig->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Empty CameraTarget! Creating dummy one..."));
    ASSERT_TRUE(m->CameraTarget);
    EXPECT_EQ(m->CameraTarget->gameObject().Name(), "DummyTarget");
    EXPECT_EQ(m->GetCurrentCameraMode(), nullptr);
    Step(2); // no mode: the steps do nothing
}

TEST_F(CameraManagerTest, SameModeAgainChangesNothing)
{
    ScriptedMode* first = Mode("First", ModeType::Debug, {});
    CameraManager& m = MakeManager(first);
    // Drops the calls from the start, so any entry left below would come from the repeated switch.
    first->calls.clear();
    EXPECT_EQ(m.SetMode(first, true), first);
    // The fast flag passed in must not be kept: no blend starts, and it would otherwise affect a
    // later one.
    EXPECT_FALSE(m.FastTranslation);
    EXPECT_FALSE(m.IsTransitioning());
    EXPECT_TRUE(first->calls.empty());
}

TEST_F(CameraManagerTest, SwitchBlendsFromTheOldPoseAndEndsWithOneCallback)
{
    struct Case {
        bool fast;
        float timeMax;
    };
    for (const Case c : {Case{false, 1.0f}, Case{true, 0.5f}}) {
        SCOPED_TRACE(c.fast ? "fast" : "normal");
        ScriptedMode* from = Mode("From", ModeType::Debug, {0, 0, -4});
        ScriptedMode* to = Mode("To", ModeType::Orbit, {10, 0, -4});
        to->forward = Vector3::Right();
        to->fov = 40.0f;
        CameraManager& m = MakeManager(from);
        int finished = 0;
        // Held in a variable because the same delegate is needed to unregister it after the blend.
        const engine::Delegate<> callback = [&finished] { ++finished; };
        m.RegisterTransitionCallback(callback);
        // Puts the camera at the old mode's pose, so the blend has a known place to start from: x
        // = 0, to end at x = 10.
        Step();
        m.SetMode(to, c.fast);
        EXPECT_TRUE(m.IsTransitioning());
        EXPECT_EQ(from->calls.back(), "OnDeactivate");
        EXPECT_EQ(m.TransitionTimeMax(), c.timeMax);

        Step();
        // One smoothing step from the old pose: well short of the live one.
        EXPECT_GT(Camera().Position().x, 0.0f);
        EXPECT_LT(Camera().Position().x, 5.0f);
        // Counts the step already made above.
        float elapsed = Frame;
        // The limit of 3 s ends the loop if a blend never finishes; the checks after it then fail
        // instead of the test hanging.
        while (m.IsTransitioning() && elapsed < 3.0f) {
            EXPECT_EQ(finished, 0);
            Step();
            elapsed += Frame;
        }
        EXPECT_FALSE(m.IsTransitioning());
        // It never ends by time alone, but after the maximum time the smoothing has no time left.
        EXPECT_GT(elapsed, 0.25f * c.timeMax);
        // With the five frames of slack, the blend must end by just over 1 s, or just over 0.5 s
        // when fast.
        EXPECT_LE(elapsed, c.timeMax + 5 * Frame);
        EXPECT_EQ(finished, 1);
        EXPECT_NEAR(Camera().Position().x, 10.0f, 0.05f);
        EXPECT_NEAR(lens->FieldOfView(), 40.0f, 0.01f);
        // Further steps after the end must not call back again.
        Step(3);
        EXPECT_EQ(finished, 1);
        m.UnregisterTransitionCallback(callback);
        // The next round makes modes of the same two types. Left in place, these would be
        // registered first and the new ones skipped as duplicates.
        engine::Object::DestroyImmediate(&m.gameObject());
        engine::Object::DestroyImmediate(&from->gameObject());
        engine::Object::DestroyImmediate(&to->gameObject());
    }
}

TEST_F(CameraManagerTest, PausedFrameSkipsThePostUpdateButTheBlendStillSteps)
{
    ScriptedMode* from = Mode("From", ModeType::Debug, {0, 0, -4});
    ScriptedMode* to = Mode("To", ModeType::Orbit, {10, 0, -4});
    CameraManager& m = MakeManager(from);
    Step();
    m.SetMode(to);
    // One running step takes the blend under way, so the values noted next are from the middle of
    // it.
    Step();
    const int postUpdates = to->postUpdates;
    const float ratio = m.OldModeTransform().speedRatio;
    engine::Time::SetTimeScale(0.0f);
    Step();
    // The time scale is static and would outlast the test, so it is put back before the checks.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(to->postUpdates, postUpdates);
    EXPECT_FLOAT_EQ(m.OldModeTransform().speedRatio, ratio);
}

TEST_F(CameraManagerTest, FrustumTestCountsPointsWithinTheBoxOfAPlane)
{
    CameraManager& m = MakeManager(Mode("First", ModeType::Debug, {0, 0, 0}), {0, 0, 0});
    lens->SetFarClipPlane(100.0f);
    // Takes the camera to the mode's pose at the origin, looking along +z, before any point is
    // tested.
    Step();
    EXPECT_TRUE(m.IsInCameraFrustrum({0, 0, 50}));
    // Points slightly past the far plane at 100 still count: 0.04 beyond is in, 0.2 beyond is out.
    EXPECT_TRUE(m.IsInCameraFrustrum({0, 0, 100.04f}));
    EXPECT_FALSE(m.IsInCameraFrustrum({0, 0, 100.2f}));
    EXPECT_FALSE(m.IsInCameraFrustrum({0, 0, -5}));
}

TEST_F(CameraManagerTest, ServesTheViewCollisionAndTargets)
{
    ScriptedMode* first = Mode("First", ModeType::Debug, {});
    CameraManager& m = MakeManager(first);
    m.SetNearClipPlane(0.07f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.07f);
    engine::GameObject* other = engine::GameObject::Create("Other");
    m.SetCameraTarget(&other->transform());
    // The manager passes a new target on to its modes, which hold their own reference to it.
    EXPECT_EQ(first->Target.Get(), &other->transform());
    m.SetDefaultConfiguration(ModeType::Debug, "Aim");
    EXPECT_EQ(first->DefaultConfiguration, "Aim");
    m.SetCameraStatus(false);
    EXPECT_FALSE(camera->gameObject().ActiveSelf());
}

TEST_F(CameraManagerTest, WithoutAHubTheManagerMakesOneAndItsMissingPresetIsLoggedOnce)
{
    // Removed before the manager is made, so that it finds no hub as it wakes.
    engine::Object::DestroyImmediate(&custom->gameObject());
    engine::LogCapture log;
    ScriptedMode* first = Mode("First", ModeType::Debug, {0, 0, -4});
    MakeManager(first);
    // Ten frames, so a message logged each frame would show as more than one line.
    Step(10);
    int lines = 0;
    for (const engine::LogEntry& entry : log.Entries())
        lines += entry.message.find("no input preset") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The missing preset doesn't hold up the mode: it is updated in every one of the ten frames.
    EXPECT_EQ(first->postUpdates, 10);
}

TEST_F(CameraManagerTest, ARigWithoutCamerasStillSwitchesAndBlends)
{
    ScriptedMode* from = Mode("From", ModeType::Debug, {0, 0, -4});
    ScriptedMode* to = Mode("To", ModeType::Orbit, {10, 0, -4});
    engine::LogCapture log;
    engine::GameObject* rig = Child("Rig");
    // Kept inactive until the mode and the target are set, as the manager reads them when it
    // wakes.
    rig->SetActive(false);
    camera = rig->AddComponent<Game::Character::MultiCamera>();
    CameraManager& m = *rig->AddComponent<CameraManager>();
    m.ActivateModeOnStart = from;
    m.CameraTarget = &target->transform();
    rig->SetActive(true);
    Step();
    m.SetMode(to);
    // Five frames are well inside the 1 s blend, so it must still be running, though there is no
    // lens to move.
    Step(5);
    EXPECT_TRUE(m.IsTransitioning());
    // Without a lens there is no view to test against, so the answer is false for a point.
    EXPECT_FALSE(m.IsInCameraFrustrum({0, 0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MultiCamera on \"Rig\" has no cameras"));
}
