/*
 * Supplies the built-in view collision settings for two modes. LoadDefault hands the table to
 * LoadTables, and the collision strategies later read the values by key.
 */
#include "src/camera/config/CollisionConfig.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& CollisionConfig::Table()
{
    // The keys must match the strings the strategies ask for, as a missing one raises ConfigError.
    // Ranges list value, minimum and maximum. The upper limit of "ConeSegments" equals the ray
    // array's size in VolumetricCollision, and "ConeRadius" holds the ring at the target, then the
    // one at the camera.
    static const ConfigTable table(
        {"Default", "Transformer"},
        {
            {"MinDistance", Range(0.5f, 0, 10)},
            {"ReturnSpeed", Range(0.4f, 0, 1)},
            {"ClipSpeed", Range(0.05f, 0, 1)},
            {"IgnoreCollisionTag", String("Player")},
            {"TransparentCollisionTag", String("CameraTransparent")},
            {"TargetSphereRadius", Range(0.5f, 0, 1)},
            {"RaycastTolerance", Range(0.5f, 0, 1)},
            {"TargetClipSpeed", Range(0.1f, 0, 1)},
            {"ReturnTargetSpeed", Range(0.1f, 0, 1)},
            {"SphereCastRadius", Range(0.1f, 0, 1)},
            {"SphereCastTolerance", Range(0.5f, 0, 1)},
            {"CollisionAlgorithm", Selection(0, {"Simple", "Spherical", "Volumetric"})},
            {"ConeRadius", Vector2(0.5f, 1)},
            {"ConeSegments", Range(3, 3, 10)},
            {"HeadOffset", Range(1.6f, 0, 10)},
            {"NearClipPlane", Range(0.01f, 0, 1)},
        });
    return table;
}

void CollisionConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::CollisionConfig);
