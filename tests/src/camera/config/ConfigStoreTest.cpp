/*
 * Checks how a camera configuration stores parameters per mode and blends toward the current mode
 * over time. Tests change the mode or the stored values, run frames of fixed length and compare
 * what the readers return. Readers given a mode name look at that mode's stored value; readers
 * given only a key answer for the current mode, and blended floats among them follow at the next
 * step. An expected number therefore depends on how many frames ran and how many steps each of
 * them made.
 */
#include "tests/src/camera/config/CameraConfigTest.h"

#include "src/camera/config/CollisionConfig.h"
#include "src/camera/config/ConfigDocument.h"
#include "src/camera/config/ThirdPersonConfig.h"

#include "engine/core/Object.h"

#include <vector>

using namespace Game::Character::Config;
using engine::Vector2;
using engine::Vector3;

namespace {

// Stands in for a camera mode: its per-frame update runs the configuration's step once more.
class ModeDriver : public engine::Component {
public:
    void Update() override { config->Update(); }
    // Must be set before the first frame, because Update dereferences it without a check.
    engine::Ref<Config> config;
};

// A frame whose two blend steps (the component's own and the mode's) each add this much blend clock.
constexpr float Frame = 0.03125f;

class ConfigStoreTest : public CameraConfigTest {
protected:
    // A third-person configuration driven by a camera mode, after its first frame.
    ThirdPersonConfig& Driven()
    {
        ThirdPersonConfig& config = Make<ThirdPersonConfig>();
        // The reference is set before any frame runs. From then on a frame makes two steps, 2 *
        // 0.03125 = 0.0625 s of blend clock, a quarter of the 0.25 s transition.
        config.gameObject().AddComponent<ModeDriver>()->config = &config;
        Frames(1, Frame);
        return config;
    }

    // The easing factor is 0 at t = 0 and 1 at t = 1. At t = 0.25 it is 0.25 + 0.0625 - 0.015625 =
    // 0.296875, so FOV going from 60 to 40 reads 60 - 20 * 0.296875 = 54.0625.
    static float Blended(float from, float to, float t) { return from + (to - from) * (t + t * t - t * t * t); }
};

} // namespace

TEST_F(ConfigStoreTest, LoadsWithDefaultCurrentAndItsValues)
{
    ThirdPersonConfig& config = Make<ThirdPersonConfig>();
    EXPECT_EQ(config.GetCurrentMode(), "Default");
    EXPECT_EQ(config.Params.Size(), 12u);
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 60.0f);
    EXPECT_EQ(config.GetVector3("TargetOffset"), Vector3::Zero());
    EXPECT_EQ(config.GetVector2("DeadZone"), Vector2::Zero());
    EXPECT_EQ(config.WindowPos, Vector2(10, 10));
    EXPECT_EQ(config.WindowSize, Vector2(400, 800));
}

TEST_F(ConfigStoreTest, TheModesStepAndTheComponentsOwnStepBlendAimInHalfItsTime)
{
    ThirdPersonConfig& config = Driven();
    ASSERT_TRUE(config.SetCameraMode("Aim"));
    Frames(1, Frame); // 0.0625 s of blend clock: t = 0.25
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 54.0625f);
    EXPECT_FLOAT_EQ(config.GetFloat("FollowCoef"), Blended(1, 0, 0.25f));
    Frames(3, Frame); // 0.125 s of frames, half the 0.25 s transition
    // Eight steps in all reach t = 1, where the blend lands on the target itself, so an exact
    // comparison holds.
    EXPECT_EQ(config.GetFloat("FOV"), 40.0f);
    EXPECT_EQ(config.GetFloat("FollowCoef"), 0.0f);
    EXPECT_FLOAT_EQ(config.GetTransitionTime("Aim"), 1.0f);
}

TEST_F(ConfigStoreTest, AConfigurationNoModeDrivesTakesTheWholeTransitionTime)
{
    ThirdPersonConfig& config = Make<ThirdPersonConfig>();
    Frames(1, Frame);
    config.SetCameraMode("Aim");
    // With one step a frame, 4 * 0.03125 = 0.125 s is half the transition. The easing factor is
    // then 0.625 and FOV is 60 - 20 * 0.625 = 47.5.
    Frames(4, Frame); // t = 0.5
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 47.5f);
    Frames(4, Frame);
    EXPECT_EQ(config.GetFloat("FOV"), 40.0f);
}

TEST_F(ConfigStoreTest, TheTransitCallbackFiresAtEachStepOfARunningBlend)
{
    ThirdPersonConfig& config = Driven();
    std::vector<float> positions;
    config.TransitCallback = [&](const std::string& mode, float t) {
        EXPECT_EQ(mode, "Aim");
        positions.push_back(t);
    };
    config.SetCameraMode("Aim");
    Frames(1, Frame);
    EXPECT_EQ(positions, (std::vector<float>{0.125f, 0.25f}));
    // Of these ten steps only the first five, from 0.375 to 0.875, report a position; the one that
    // reaches 1 and the four after it stay silent.
    Frames(5, Frame);
    EXPECT_EQ(positions.size(), 7u); // t = 1 on the eighth step does not call
}

TEST_F(ConfigStoreTest, SwitchingBackMidBlendStartsFromTheHalfBlendedValues)
{
    ThirdPersonConfig& config = Driven();
    config.SetCameraMode("Aim");
    Frames(1, Frame);
    ASSERT_FLOAT_EQ(config.GetFloat("FOV"), 54.0625f);
    // The new blend restarts t at 0 and begins at the blended 54.0625, not at Aim's stored 40, so
    // the value does not jump. One frame later it is 54.0625 + 5.9375 * 0.296875, about 55.83.
    ASSERT_TRUE(config.SetCameraMode("Default"));
    Frames(1, Frame);
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), Blended(54.0625f, 60, 0.25f));
    Frames(3, Frame);
    EXPECT_EQ(config.GetFloat("FOV"), 60.0f);
}

TEST_F(ConfigStoreTest, SetCameraModeRefusesTheCurrentAndUnknownModes)
{
    ThirdPersonConfig& config = Driven();
    std::vector<std::pair<std::string, std::string>> starts;
    config.TransitionStartCallback = [&](const std::string& from, const std::string& to) { starts.emplace_back(from, to); };
    EXPECT_FALSE(config.SetCameraMode("Default"));
    EXPECT_FALSE(config.SetCameraMode("Swim"));
    // A refused switch must not announce itself. The pair recorded below, with Default as its
    // origin, also shows that the mode did not change.
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(config.SetCameraMode("Sprint"));
    EXPECT_EQ(starts, (std::vector<std::pair<std::string, std::string>>{{"Default", "Sprint"}}));
    EXPECT_EQ(config.GetCurrentMode(), "Sprint");
}

TEST_F(ConfigStoreTest, StoredReadersSeeTheNewModeAtOnceTheBlendedOnesAtTheNextStep)
{
    CollisionConfig& config = Make<CollisionConfig>();
    Frames(1, Frame);
    config.SetString("Transformer", "IgnoreCollisionTag", "Robot");
    config.SetSelection("Transformer", "CollisionAlgorithm", "Volumetric");
    config.SetFloat("Transformer", "MinDistance", 2.5f);
    // Find yields a pointer to the owning pointer, hence the two dereferences. The cast is
    // unchecked and relies on ClipSpeed being a RangeParam.
    auto& clip = static_cast<RangeParam&>(**config.Params.Find("Transformer")->Find("ClipSpeed"));
    clip.min = 0.02f;
    clip.max = 0.5f;

    config.SetCameraMode("Transformer");
    EXPECT_EQ(config.GetString("IgnoreCollisionTag"), "Robot");
    EXPECT_EQ(config.GetSelection("CollisionAlgorithm"), "Volumetric");
    EXPECT_FLOAT_EQ(config.GetFloatMin("ClipSpeed"), 0.02f);
    EXPECT_FLOAT_EQ(config.GetFloatMax("ClipSpeed"), 0.5f);
    // Still Default's 0.5, as no step has run since the switch. The single step of the next frame
    // gives t = 0.125 and a distance of about 0.777.
    EXPECT_FLOAT_EQ(config.GetFloat("MinDistance"), 0.5f);
    Frames(1, Frame);
    EXPECT_FLOAT_EQ(config.GetFloat("MinDistance"), Blended(0.5f, 2.5f, 0.125f));
}

TEST_F(ConfigStoreTest, ASetterOnTheCurrentModeReachesTheWorkingCopyUnclamped)
{
    ThirdPersonConfig& config = Driven();
    Frames(8, Frame); // any start-up blend is over
    // 150 lies above the range's maximum of 100; the setter neither clamps the value nor widens
    // the range.
    config.SetFloat("Default", "FOV", 150.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "FOV"), 150.0f);
    EXPECT_FLOAT_EQ(config.GetFloatMax("FOV"), 100.0f);
    Frames(1, Frame);
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 150.0f);
    // No frame runs between this write and the read, so the direct reader has to see the new
    // vector at once.
    config.SetVector3("Default", "TargetOffset", Vector3(0, 1, 0));
    EXPECT_EQ(config.GetVector3Direct("TargetOffset"), Vector3(0, 1, 0));
}

TEST_F(ConfigStoreTest, MissingModesAndKeysGiveNeutralResultsAndSettersIgnoreThem)
{
    ThirdPersonConfig& config = Make<ThirdPersonConfig>();
    // A miss is answered with a value instead of an exception: -1 for floats and bounds, zero for
    // vectors, false for bools, nullopt for texts and selections. A range may hold -1 too, so -1
    // alone does not prove a miss.
    EXPECT_EQ(config.GetFloat("Swim", "FOV"), -1.0f);
    EXPECT_EQ(config.GetFloat("Default", "Zoom"), -1.0f);
    EXPECT_EQ(config.GetFloatMin("Zoom"), -1.0f);
    EXPECT_EQ(config.GetFloatMax("Swim", "FOV"), -1.0f);
    EXPECT_EQ(config.GetVector3("Default", "Zoom"), Vector3::Zero());
    EXPECT_EQ(config.GetVector2("Swim", "DeadZone"), Vector2::Zero());
    EXPECT_FALSE(config.GetBool("Zoom"));
    EXPECT_EQ(config.GetString("Default", "Zoom"), std::nullopt);
    EXPECT_EQ(config.GetSelection("Swim", "Zoom"), std::nullopt);
    EXPECT_FALSE(config.IsBool("Zoom"));
    EXPECT_TRUE(config.IsBool("Orthographic"));
    EXPECT_TRUE(config.IsFloat("TargetOffset")); // any kind
    EXPECT_FALSE(config.IsVector3("Zoom"));

    // Equal documents before and after show that a setter aimed at a missing mode or key neither
    // creates an entry nor alters another.
    const std::string before = ConfigDocument::Write(config);
    config.SetBool("Default", "Zoom", true);
    config.SetFloat("Swim", "FOV", 1.0f);
    config.SetVector2("Default", "Zoom", Vector2(1, 1));
    config.SetString("Swim", "Zoom", "x");
    config.SetSelection("Default", "Zoom", 1);
    EXPECT_EQ(ConfigDocument::Write(config), before);
}

TEST_F(ConfigStoreTest, CallerErrorsThrowAndLeaveTheStoreAsItWas)
{
    CollisionConfig& config = Make<CollisionConfig>();
    const std::string before = ConfigDocument::Write(config);
    // Without a mode name, an unknown key throws for floats and direct vectors, where the readers
    // that name a mode return -1 or zero.
    EXPECT_THROW(config.GetFloat("Zoom"), ConfigError);
    EXPECT_THROW(config.GetVector3Direct("Zoom"), ConfigError);
    EXPECT_THROW(config.GetFloat("ConeRadius"), ConfigError);
    EXPECT_THROW(config.GetVector3("ConeRadius"), ConfigError);
    EXPECT_THROW(config.GetBool("Default", "MinDistance"), ConfigError);
    EXPECT_THROW(config.SetVector2("Default", "MinDistance", Vector2(1, 1)), ConfigError);
    EXPECT_THROW(config.SetString("Default", "CollisionAlgorithm", "Simple"), ConfigError);
    EXPECT_THROW(config.AddMode("Transformer"), ConfigError);
    // Default has to stay, since it is the mode that deleting the current one falls back to.
    EXPECT_THROW(config.DeleteMode("Default"), ConfigError);
    EXPECT_EQ(ConfigDocument::Write(config), before);

    // Done after the comparison because this write does alter the store. The bad index is noticed
    // only when the selection is read as text.
    config.SetSelection("Default", "CollisionAlgorithm", 7); // stored unchecked
    EXPECT_THROW(config.GetSelection("CollisionAlgorithm"), ConfigError);
}

TEST_F(ConfigStoreTest, SelectionsAreSetByIndexOrByExactText)
{
    CollisionConfig& config = Make<CollisionConfig>();
    EXPECT_EQ(config.GetSelection("CollisionAlgorithm"), "Simple");
    config.SetSelection("Default", "CollisionAlgorithm", "Spherical");
    EXPECT_EQ(config.GetSelection("CollisionAlgorithm"), "Spherical");
    // Case counts: the unmatched text is ignored without an exception and the earlier choice
    // stays.
    config.SetSelection("Default", "CollisionAlgorithm", "volumetric");
    EXPECT_EQ(config.GetSelection("CollisionAlgorithm"), "Spherical");
    config.SetSelection("Default", "CollisionAlgorithm", 2);
    EXPECT_EQ(config.GetSelection("CollisionAlgorithm"), "Volumetric");
}

TEST_F(ConfigStoreTest, AZeroTransitionSwitchesAtTheNextStep)
{
    ThirdPersonConfig& config = Driven();
    config.Transitions.Set("Aim", 0.0f);
    config.SetCameraMode("Aim");
    // The position reads 1 before any step has run, since a zero duration leaves nothing to cover.
    EXPECT_EQ(config.GetTransitionTime("Aim"), 1.0f); // 0 / 0
    Frames(1, Frame);
    EXPECT_EQ(config.GetFloat("FOV"), 40.0f);
}

TEST_F(ConfigStoreTest, AddModeCopiesDefaultWithAQuarterSecondTransition)
{
    ThirdPersonConfig& config = Driven();
    // Changed first, to show that the new mode copies the stored values of Default as they are
    // now, not the built-in ones.
    config.SetFloat("Default", "Distance", 3.0f);
    config.AddMode("X");
    ASSERT_EQ(config.Params.Size(), 13u);
    EXPECT_EQ(config.Params.begin()[12].first, "X");
    EXPECT_EQ(config.Transitions.Find("X") ? *config.Transitions.Find("X") : -1.0f, 0.25f);
    for (const auto& [key, param] : config.Params.First().second)
        EXPECT_EQ((*config.Params.Find("X")->Find(key))->Serialize(), param->Serialize()) << key;
    config.SetFloat("Default", "Distance", 4.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("X", "Distance"), 3.0f); // a copy, not shared
    EXPECT_TRUE(config.SetCameraMode("X"));
}

TEST_F(ConfigStoreTest, DeletingTheCurrentModeReturnsToDefault)
{
    ThirdPersonConfig& config = Driven();
    config.ModeIndex = 3;
    config.SetCameraMode("Aim");
    Frames(1, Frame);
    std::string left;
    // Set after the switch to Aim, so it records only the transition that the deletion starts.
    config.TransitionStartCallback = [&](const std::string& from, const std::string&) { left = from; };
    config.DeleteMode("Aim");
    EXPECT_EQ(left, "Aim");
    EXPECT_EQ(config.ModeIndex, 0);
    EXPECT_FALSE(config.Params.Contains("Aim"));
    EXPECT_FALSE(config.Transitions.Contains("Aim"));
    EXPECT_EQ(config.GetCurrentMode(), "Default");
    // Eight steps complete the 0.25 s blend back to Default, although the mode it started from is
    // gone.
    Frames(4, Frame);
    EXPECT_EQ(config.GetFloat("FOV"), 60.0f);
}

TEST_F(ConfigStoreTest, CopyParamsSetsInPlaceAddsClonesAndKeepsExtraKeys)
{
    ParamMap src;
    src.Set("A", std::make_unique<RangeParam>(1, 0, 2));
    src.Set("B", std::make_unique<BoolParam>(true));
    ParamMap dst;
    dst.Set("Z", std::make_unique<BoolParam>(false));
    dst.Set("A", std::make_unique<RangeParam>(9, 9, 9));
    // The address tells an update in place from a replacement, which would leave this pointer
    // dangling.
    const Param* kept = dst.Find("A")->get();

    // A takes the value 1 inside its old object, B is cloned and appended, and Z keeps its first
    // place although src lacks it.
    Config::CopyParams(src, dst);
    ASSERT_EQ(dst.Size(), 3u);
    EXPECT_EQ(dst.Find("A")->get(), kept);
    EXPECT_FLOAT_EQ(static_cast<const RangeParam*>(kept)->value, 1.0f);
    EXPECT_NE(dst.Find("B")->get(), src.Find("B")->get());
    EXPECT_EQ(dst.begin()[0].first, "Z");
    EXPECT_EQ(dst.begin()[2].first, "B");
}

TEST_F(ConfigStoreTest, EnableLiveGUIOnlyRecordsTheWish)
{
    ThirdPersonConfig& config = Make<ThirdPersonConfig>();
    EXPECT_FALSE(config.LiveGUIEnabled());
    config.EnableLiveGUI(true);
    EXPECT_TRUE(config.LiveGUIEnabled());
}
