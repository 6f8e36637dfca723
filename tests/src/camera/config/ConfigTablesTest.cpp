/*
 * Pins down the built-in tables of the configuration classes: their modes and keys, the order of
 * both, and a choice of default values and bounds. A case table pairs a factory for each class
 * with the expected names, and helpers flatten the ordered maps into lists, so one comparison
 * covers content and order. The other tests read single values through the mode and key readers
 * and compare the two third-person classes with each other.
 */
#include "tests/src/camera/config/CameraConfigTest.h"

#include "src/camera/config/CarConfig.h"
#include "src/camera/config/CollisionConfig.h"
#include "src/camera/config/ConfigDocument.h"
#include "src/camera/config/DeadConfig.h"
#include "src/camera/config/DebugConfig.h"
#include "src/camera/config/EmptyConfig.h"
#include "src/camera/config/FPSConfig.h"
#include "src/camera/config/FlyConfig.h"
#include "src/camera/config/LookAtConfig.h"
#include "src/camera/config/OrbitConfig.h"
#include "src/camera/config/RPGConfig.h"
#include "src/camera/config/RTSConfig.h"
#include "src/camera/config/ThirdPersonConfig.h"
#include "src/camera/config/ThirdPersonConfigBIG.h"

#include <functional>
#include <vector>

using namespace Game::Character::Config;
using engine::Vector2;
using Names = std::vector<std::string>;

namespace {

class ConfigTablesTest : public CameraConfigTest {
protected:
    // Returns a factory, so the case table can name a class without building it yet. The factory
    // keeps a pointer to the fixture and must be called while the test is running.
    template <typename T>
    std::function<Config&()> Maker()
    {
        // Without the explicit return type the lambda would return a T by value, not a reference
        // to the object that Make built.
        return [this]() -> Config& { return Make<T>(); };
    }

    // Keeps the map's own order, so a comparison also fails when two modes change places.
    static Names ModesOf(const Config& config)
    {
        Names names;
        for (const auto& [name, params] : config.Params)
            names.push_back(name);
        return names;
    }

    static Names KeysOf(const ParamMap& params)
    {
        Names keys;
        for (const auto& [key, param] : params)
            keys.push_back(key);
        return keys;
    }
};

// These nine keys open the tables of the third-person, car and fly classes, in this order.
const Names FollowKeys{"FOV", "Distance", "RotationSpeedX", "RotationSpeedY", "RotationYMax", "RotationYMin",
                       "TargetOffset", "FollowCoef", "Spring"};
// These eight keys close the car and fly tables. Orthographic is among them, so those rows do not
// list it again, while the third-person list has to name it.
const Names TurnKeys{"WhenRotateSpeed", "SpeedRollback", "AutoResetTimeout", "AutoTurnMinSpeed",
                     "AutoTurnMaxSpeed", "AutoTurnAcceleration", "AutoReset", "Orthographic"};

// Keeps the order of the parts and does not remove duplicates, so a key named in two parts would
// appear twice and fail the comparison.
Names Joined(std::initializer_list<Names> parts)
{
    Names all;
    for (const Names& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST_F(ConfigTablesTest, EveryClassHasItsModesAndKeysInOrder)
{
    const Names thirdPersonModes{"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb",
                                 "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"};
    const Names thirdPersonKeys = Joined({FollowKeys, {"DefaultYRotation", "AutoYRotation", "DeadZone", "Orthographic"}});
    struct Case {
        // Serves both as the expected ClassName and as the label in failure messages.
        const char* name;
        std::function<Config&()> make;
        Names modes;
        Names keys;
    };
    const Case cases[] = {
        {"ThirdPersonConfig", Maker<ThirdPersonConfig>(), thirdPersonModes, thirdPersonKeys},
        {"ThirdPersonConfigBIG", Maker<ThirdPersonConfigBIG>(), thirdPersonModes, thirdPersonKeys},
        {"CarConfig", Maker<CarConfig>(), {"Default", "Bike", "Tank", "Helicopter"},
         Joined({FollowKeys, {"DefaultYRotation", "AutoYRotation", "DeadZone"}, TurnKeys})},
        {"FlyConfig", Maker<FlyConfig>(), {"Default", "Glide"}, Joined({FollowKeys, {"AutoYRotation", "DeadZone"}, TurnKeys})},
        {"DeadConfig", Maker<DeadConfig>(), {"Default"},
         {"FOV", "Distance", "RotationSpeed", "Angle", "TargetOffset", "Collision", "Orthographic"}},
        {"CollisionConfig", Maker<CollisionConfig>(), {"Default", "Transformer"},
         {"MinDistance", "ReturnSpeed", "ClipSpeed", "IgnoreCollisionTag", "TransparentCollisionTag",
          "TargetSphereRadius", "RaycastTolerance", "TargetClipSpeed", "ReturnTargetSpeed", "SphereCastRadius",
          "SphereCastTolerance", "CollisionAlgorithm", "ConeRadius", "ConeSegments", "HeadOffset", "NearClipPlane"}},
        {"FPSConfig", Maker<FPSConfig>(), {"Default", "Crouch"},
         {"FOV", "RotationSpeedX", "RotationSpeedY", "RotationYMax", "RotationYMin", "TargetOffset", "Orthographic",
          "HideTarget"}},
        {"DebugConfig", Maker<DebugConfig>(), {"Default"},
         {"FOV", "Orthographic", "RotationSpeedX", "RotationSpeedY", "MoveSpeed"}},
        {"EmptyConfig", Maker<EmptyConfig>(), {"Default"}, {"Orthographic"}},
        {"LookAtConfig", Maker<LookAtConfig>(), {"Default"}, {"FOV", "InterpolateTarget", "Orthographic"}},
        {"OrbitConfig", Maker<OrbitConfig>(), {"Default"},
         {"FOV", "ZoomSpeed", "RotationSpeedX", "RotationSpeedY", "PanSpeed", "RotationYMax", "RotationYMin",
          "DragLimits", "DragLimitX", "DragLimitY", "DragLimitZ", "DisablePan", "DisableZoom", "DisableRotation",
          "TargetInterpolation", "Orthographic"}},
        {"RPGConfig", Maker<RPGConfig>(), {"Default", "Interior"},
         {"FOV", "Distance", "DistanceMin", "DistanceMax", "ZoomSpeed", "EnableZoom", "DefaultAngleX",
          "EnableRotation", "RotationSpeed", "AngleY", "AngleZoomMin", "TargetOffset", "Spring", "DeadZone",
          "Orthographic", "OrthoMin", "OrthoMax"}},
        {"RTSConfig", Maker<RTSConfig>(), {"Default"},
         {"FOV", "Distance", "DistanceMin", "DistanceMax", "ZoomSpeed", "EnableZoom", "EnableRotation",
          "DefaultAngleX", "RotationSpeed", "GroundOffset", "AngleY", "AngleZoomMin", "FollowTargetY",
          "DraggingMove", "ScreenBorderMove", "ScreenBorderOffset", "ScreenBorderSpeed", "KeyMove", "MoveSpeed",
          "MapCenter", "MapSize", "SoftBorder", "DisableHorizontal", "DisableVertical", "DragMomentum",
          "Orthographic", "OrthoMin", "OrthoMax"}},
    };
    // Entry i belongs to row i of the cases, so a new row needs its count at the same position;
    // the loop is bounded by the cases and would read past a shorter array. The counts check the
    // expected lists themselves: the car row has 9 + 3 + 8 = 20 keys, the fly row 9 + 2 + 8 = 19.
    const std::size_t keyCounts[] = {13, 13, 20, 19, 7, 16, 8, 5, 1, 3, 16, 17, 28};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Config& config = c.make();
        EXPECT_EQ(config.ClassName(), c.name);
        EXPECT_EQ(ModesOf(config), c.modes) << c.name;
        EXPECT_EQ(c.keys.size(), keyCounts[i]) << c.name;
        // Every mode must carry the full key list, not just the keys whose values differ from
        // Default.
        for (const auto& [mode, params] : config.Params) {
            EXPECT_EQ(KeysOf(params), c.keys) << c.name << " " << mode;
            // The -1 stands for a missing transition, so the check fails with a message instead of
            // dereferencing null.
            EXPECT_EQ(config.Transitions.Find(mode) ? *config.Transitions.Find(mode) : -1.0f, 0.25f) << c.name << " " << mode;
        }
        // Together with the lookup above, equal sizes rule out a transition that belongs to no
        // mode.
        EXPECT_EQ(config.Transitions.Size(), c.modes.size()) << c.name;
        EXPECT_EQ(config.GetCurrentMode(), "Default") << c.name;
    }
}

TEST_F(ConfigTablesTest, ThirdPersonModesDifferFromDefaultOnlyWhereTheTableSays)
{
    ThirdPersonConfig& config = Make<ThirdPersonConfig>();
    // Modes whose FollowCoef is 1. The other eight have 0, so a switch from Default to Aim blends
    // this value as well as FOV.
    const Names still{"Default", "Crouch", "Sprint", "Ragdoll"};
    for (const auto& [mode, params] : config.Params) {
        const bool aiming = mode == "Aim" || mode == "MeleeAim";
        const bool nearWalls = mode == "SuperFlyNearWalls";
        const bool follows = std::find(still.begin(), still.end(), mode) != still.end();
        EXPECT_EQ(config.GetFloat(mode, "FOV"), aiming ? 40.0f : 60.0f) << mode;
        EXPECT_EQ(config.GetFloat(mode, "RotationYMax"), nearWalls ? 50.0f : 80.0f) << mode;
        EXPECT_EQ(config.GetFloat(mode, "RotationYMin"), nearWalls ? -50.0f : -80.0f) << mode;
        // Only the value changes for SuperFlyNearWalls; the lower bound of the range stays at -80
        // there too.
        EXPECT_EQ(config.GetFloatMin(mode, "RotationYMin"), -80.0f) << mode;
        EXPECT_EQ(config.GetFloat(mode, "FollowCoef"), follows ? 1.0f : 0.0f) << mode;
        // Comparing serialized forms with those of Default, the first mode, catches a changed
        // bound as well as a changed value.
        for (const char* key : {"Distance", "RotationSpeedX", "Spring", "DefaultYRotation", "AutoYRotation", "DeadZone",
                                "TargetOffset", "Orthographic"})
            EXPECT_EQ((*params.Find(key))->Serialize(), (*config.Params.First().second.Find(key))->Serialize())
                << mode << " " << key;
    }
}

TEST_F(ConfigTablesTest, DefaultValuesReadBackAsWritten)
{
    ThirdPersonConfig& thirdPerson = Make<ThirdPersonConfig>();
    // A range serializes as its kind, value, minimum and maximum, in that order.
    EXPECT_EQ((*thirdPerson.Params.First().second.Find("DefaultYRotation"))->Serialize(),
              (Game::Serialization::Value::List{"Range", 0.0f, -80.0f, 80.0f}));
    EXPECT_EQ(thirdPerson.GetFloatMax("Default", "Distance"), 10.0f);

    CarConfig& car = Make<CarConfig>();
    EXPECT_EQ(car.GetFloatMax("Default", "Distance"), 100.0f);
    // Classes that share a key can differ in its bounds: this maximum is 1000 for the car but 10
    // for the fly configuration below.
    EXPECT_EQ(car.GetFloatMax("Helicopter", "AutoTurnAcceleration"), 1000.0f);
    EXPECT_FLOAT_EQ(car.GetFloatMin("Bike", "SpeedRollback"), 0.001f);
    EXPECT_TRUE(car.GetBool("Tank", "AutoReset"));

    FlyConfig& fly = Make<FlyConfig>();
    // The fly table has no DefaultYRotation, so this -1 is the answer for a missing key and not a
    // default value.
    EXPECT_EQ(fly.GetFloat("Default", "DefaultYRotation"), -1.0f);
    EXPECT_EQ(fly.GetFloatMax("Glide", "AutoTurnAcceleration"), 10.0f);

    DeadConfig& dead = Make<DeadConfig>();
    // With only a key given, the reader answers for the current mode, which is Default in a new
    // configuration.
    EXPECT_EQ(dead.GetFloatMin("RotationSpeed"), -10.0f);
    EXPECT_TRUE(dead.GetBool("Collision"));

    CollisionConfig& collision = Make<CollisionConfig>();
    EXPECT_EQ(collision.GetSelection("CollisionAlgorithm"), "Simple");
    EXPECT_EQ(collision.GetString("IgnoreCollisionTag"), "Player");
    EXPECT_EQ(collision.GetString("Transformer", "TransparentCollisionTag"), "CameraTransparent");
    EXPECT_EQ(collision.GetVector2("Transformer", "ConeRadius"), Vector2(0.5f, 1));
    EXPECT_FLOAT_EQ(collision.GetFloat("HeadOffset"), 1.6f);

    RTSConfig& rts = Make<RTSConfig>();
    EXPECT_EQ(rts.GetVector2("MapSize"), Vector2(100, 100));
    EXPECT_EQ(rts.GetFloatMax("Default", "ScreenBorderOffset"), 500.0f);

    OrbitConfig& orbit = Make<OrbitConfig>();
    EXPECT_EQ(orbit.GetVector2("Default", "DragLimitZ"), Vector2(-10, 10));
    EXPECT_EQ(orbit.GetFloat("Default", "RotationYMin"), -90.0f);

    FPSConfig& fps = Make<FPSConfig>();
    EXPECT_TRUE(fps.GetBool("Crouch", "HideTarget"));
}

TEST_F(ConfigTablesTest, TheBigThirdPersonTwinIsEqualButReadsItsOwnFile)
{
    // The two class names differ, so equal documents mean that the written form does not carry the
    // class name. What sets the twins apart is where they load from.
    EXPECT_EQ(ConfigDocument::Write(Make<ThirdPersonConfigBIG>()), ConfigDocument::Write(Make<ThirdPersonConfig>()));
    EXPECT_EQ(Make<ThirdPersonConfigBIG>().DefaultConfigPath(),
              (data.Path() / "Prefabs/Managers/GameCamera/Resources/Config/ThirdPersonConfigBIG.json").string());
    // The resource name is relative and has no extension, unlike the file path above.
    EXPECT_EQ(Make<ThirdPersonConfigBIG>().ResourceName(), "Config/ThirdPersonConfigBIG");
}
