#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "src/map/AdvancedSnapshotData.h"

#include <memory>
#include <vector>

namespace engine {
struct RaycastHit;
}

namespace Game::MapStuff {

class MarkForMiniMap;
class WorldSpaceForMiniMap;

// The map: one orthographic camera looking straight down at a textured plane and the marks' sprites, all on
// the "MiniMap" layer, which nothing else draws. As the minimap it follows its target (the hero, or the
// vehicle he drives) and turns the HUD's player arrow and view cone; as the full map it is scrolled and zoomed
// by the map's virtual axes. The map is panned by moving this object, so the camera sits below it.
class MiniMap : public engine::Component {
public:
    static constexpr float AdditionalBorderSize = 1000.0f;
    static constexpr const char* MiniMapLayerName = "MiniMap";
    static constexpr const char* ShaderSpecularColorPropertyName = "_SpecColor";
    static constexpr const char* ShaderEmissionPropertyName = "_Emission";
    static constexpr const char* HorizontalScrollAxis = "Horizontal_Map";
    static constexpr const char* VerticalScrollAxis = "Vertical_Map";
    static constexpr const char* ZoomAxis = "MapZoom";
    // The side of the picture the map camera draws when it has no texture of its own.
    static constexpr int MapViewResolution = 512;
    // A tap this near the user mark (squared: 64 units) removes it.
    static constexpr float UserMarkRemoveSqrDistance = 4096.0f;

    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::GameObject> GameCamera;
    engine::Ref<engine::Camera> MiniMapCamera;
    engine::Ref<WorldSpaceForMiniMap> WorldSpace;
    engine::Ref<engine::ui::Image> PlayerIcon;
    engine::Ref<engine::ui::Image> VisibleAreaImage;
    // The map plane's look; the plane takes a copy with the map texture and colours.
    engine::Ref<engine::Material> MapPlaneShader;
    float MiniMapOrthographicSize = 120.0f;
    float FullMapOrthographicSize = 550.0f;
    engine::Ref<engine::GameObject> m_HighLightPrefab;
    float ScrollSpeed = 2.0f;
    float ZoomSpeed = 10.0f;
    float MinOrthographicSize = 250.0f;
    engine::Ref<engine::GameObject> UserMark;
    engine::Ref<MarkForMiniMap> PlayerMark;
    std::shared_ptr<engine::Texture2D> MapTexture;
    engine::Vector2 MapTextureResolution{1024.0f, 1024.0f};
    AdvancedSnapshotData advancedSnapshotData;
    bool IsFullScreen = false;
    engine::Color tintColor{1.0f, 1.0f, 1.0f, 0.9f};
    engine::Color specularColor{1.0f, 1.0f, 1.0f, 0.9f};
    engine::Color emessiveColor{0.0f, 0.0f, 0.0f, 0.9f};
    // The HUD's pictures of the map (the minimap's and the full map's): they show what the map camera draws.
    std::vector<engine::Ref<engine::ui::RawImage>> MapViews;

    static inline int miniMapLayerNumber = -1;

    // The registered map, else the one found in the scene (kept); none when the scene has none.
    static MiniMap* Instance();
    // The registered map only, without a search (marks ask every frame until there is one).
    static MiniMap* Current() { return instance.Get(); }

    void SetTarget(engine::GameObject* newTarget) { Target = newTarget; }
    // Follows the hero in play again (none without a player manager or a hero).
    void ResetTarget();

    void ChangeMapSize(bool fullScreen);
    // The HUD's map buttons.
    void OpenFullMap() { ChangeMapSize(true); }
    void CloseFullMap() { ChangeMapSize(false); }

    // A tap on the full map, as a world offset from the map camera: places, moves or removes the user mark.
    void LocateUserMark(const engine::Vector3& pointerOffset);
    // The same tap on a clickable mark runs the mark's action.
    void MarkOnClick(const engine::Vector3& pointerOffset);
    // Where a user mark snaps to: the nearest road or sidewalk point of the whole city once the traffic
    // manager has started, else the probe itself.
    static engine::Vector3 FindClosestTrafficPoint(const engine::Vector3& probe);
    // Of a road and a sidewalk point (either may be missing), the one a mark snaps to: the road point only
    // when strictly nearer; the probe when there is neither.
    static engine::Vector3 NearerTrafficPoint(const engine::Vector3& probe, const engine::Vector3* road,
                                              const engine::Vector3* sidewalk);
    // Turns a HUD image by the yaw of a world object.
    static void RotationControl(engine::Transform& rotated, const engine::Transform& source);

    float CameraSize() const;
    // The world y marks are drawn at (before their sort layer).
    float WorldSpaceHeight() const;
    engine::GameObject* MapPlane() const { return plane.Get(); }

    void Awake() override;
    // Without a target set it follows the hero in play.
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    static void Declare(engine::Declaration<MiniMap>& d);

private:
    void BuildMapPlane();
    void FullMapControl();
    void SetCameraSize(float size);
    // The object under a straight-down ray from the camera moved by the offset, on the map's layers.
    bool CastDown(const engine::Vector3& origin, engine::RaycastHit& hit) const;

    static inline engine::Ref<MiniMap> instance;
    engine::Ref<engine::GameObject> plane;
};

} // namespace Game::MapStuff
