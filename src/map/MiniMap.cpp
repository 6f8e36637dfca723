/*
 * Runs the map's camera, its ground plane and the taps on it. Awake settles the layer, the
 * camera's texture and the plane; after that Update either follows the target or, in full screen,
 * hands over to scrolling and zooming. Both ways move this object and leave the camera's own
 * transform alone. Taps arrive as offsets from the camera and become straight-down rays, which
 * meet the plane for the user mark or a button for a clickable mark. The layer number is shared by
 * the camera's mask, the plane and those rays, so it has to be known before the plane is built.
 */
#include "src/map/MiniMap.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTexture.h"
#include "src/core/PlayerPresence.h"
#include "src/input/Controls.h"
#include "src/map/GPSManager.h"
#include "src/map/MarkButton.h"
#include "src/map/MarkForMiniMap.h"
#include "src/map/MetroManager.h"
#include "src/map/WorldSpaceForMiniMap.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficManager.h"

#include <algorithm>

namespace Game::MapStuff {

using engine::Vector3;

namespace {
// Only the on-screen controls feed the map's scroll axes, never the desktop's keys of other names.
float VirtualOnlyAxis(const char* name)
{
    // An axis that no on-screen control has registered reads as 0, which means no scrolling.
    const engine::VirtualAxis* axis = engine::VirtualInput::RegisteredAxis(name);
    return axis ? axis->GetValue() : 0.0f;
}

// Drops the height, so that distances to the city's centre are measured along the ground only.
Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }
} // namespace

MiniMap* MiniMap::Instance()
{
    // Serves callers that come before Awake; the map found is kept, so the scene is not searched
    // on each call.
    if (!instance)
        instance = engine::FindObjectOfType<MiniMap>();
    return instance.Get();
}

void MiniMap::Awake()
{
    // The number is static, so a map made later reuses the one already looked up.
    if (miniMapLayerNumber == -1)
        miniMapLayerNumber = engine::Layers::NameToLayer(MiniMapLayerName);
    if (!instance)
        instance = this;
    if (engine::Camera* camera = MiniMapCamera.Get()) {
        // The mask has one bit set for the layer: layer 21 gives 1 << 21 = 2097152, and the camera
        // then draws nothing from other layers.
        if (miniMapLayerNumber >= 0)
            camera->SetCullingMask(1 << miniMapLayerNumber);
        // A texture already set on the camera is kept; either way the views below show the one the
        // camera draws into.
        if (!camera->TargetTexture())
            camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(MapViewResolution, MapViewResolution));
        for (const engine::Ref<engine::ui::RawImage>& view : MapViews)
            if (engine::ui::RawImage* shown = view.Get())
                shown->SetTexture(camera->TargetTexture());
    }
    SetCameraSize(MiniMapOrthographicSize);
    // The player's mark belongs to the full map alone; the minimap shows the HUD's PlayerIcon
    // instead.
    if (MarkForMiniMap* mark = PlayerMark.Get())
        mark->gameObject().SetActive(false);
    BuildMapPlane();
}

void MiniMap::Start()
{
    if (!Target)
        ResetTarget();
}

void MiniMap::OnDestroy()
{
    // Destroying a second map leaves the registered one in place.
    if (instance.Get() == this)
        instance = nullptr;
}

void MiniMap::BuildMapPlane()
{
    const WorldSpaceForMiniMap* space = WorldSpace.Get();
    if (!space || miniMapLayerNumber < 0)
        return;
    engine::GameObject* made = engine::GameObject::Create("MapPlane");
    made->SetLayer(miniMapLayerNumber);
    engine::Transform& t = made->transform();
    // The unit plane is 10 x 10; turned round so the picture reads as the map camera sees it.
    t.SetPosition(space->transform().LocalPosition());
    t.SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    // A world space 4000 units wide gives a scale of 400, and 10 x 400 covers the 4000 units
    // again.
    t.SetLocalScale({space->Size.x / 10.0f, 1.0f, space->Size.y / 10.0f});
    made->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Shared(engine::PrimitiveType::Plane));
    // The colours and texture below go on a copy, so the material asset shared through
    // MapPlaneShader keeps its own.
    std::shared_ptr<engine::Material> material =
        MapPlaneShader ? MapPlaneShader->Clone() : std::make_shared<engine::Material>();
    if (MapTexture)
        material->SetMainTexture(MapTexture);
    material->SetColor(tintColor);
    material->SetColor(ShaderSpecularColorPropertyName, specularColor);
    material->SetColor(ShaderEmissionPropertyName, emessiveColor);
    made->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    // The taps' rays find the plane (and the clickable marks above it) on the map layer.
    made->AddComponent<engine::BoxCollider>()->SetSize({10.0f, 0.01f, 10.0f});
    plane = made;
}

void MiniMap::ResetTarget()
{
    const IHeroInPlay* heroes = IHeroInPlay::Current();
    Target = heroes ? heroes->HeroInPlay() : nullptr;
}

float MiniMap::CameraSize() const
{
    const engine::Camera* camera = MiniMapCamera.Get();
    return camera ? camera->OrthographicSize() : MiniMapOrthographicSize;
}

float MiniMap::WorldSpaceHeight() const
{
    const WorldSpaceForMiniMap* space = WorldSpace.Get();
    return space ? space->transform().Position().y : 0.0f;
}

void MiniMap::SetCameraSize(float size)
{
    if (engine::Camera* camera = MiniMapCamera.Get())
        camera->SetOrthographicSize(size);
}

void MiniMap::Update()
{
    const engine::GameObject* target = Target.Get();
    if (!target)
        return;
    // Returning here keeps the follow code below from undoing the scroll. Without a target neither
    // mode runs, as the check above comes first.
    if (IsFullScreen) {
        FullMapControl();
        return;
    }
    const Vector3 at = target->transform().Position();
    // The height stays 0 whatever the target's, so hills and jumps don't move the camera up or
    // down.
    transform().SetPosition({at.x, 0.0f, at.z});
    if (engine::ui::Image* icon = PlayerIcon.Get())
        RotationControl(icon->transform(), target->transform());
    const engine::GameObject* gameCamera = GameCamera.Get();
    if (engine::ui::Image* cone = VisibleAreaImage.Get(); cone && gameCamera)
        RotationControl(cone->transform(), gameCamera->transform());
}

void MiniMap::RotationControl(engine::Transform& rotated, const engine::Transform& source)
{
    // Yaw and the image's z angle turn opposite ways: a yaw of 90 becomes a z angle of -90.
    rotated.SetLocalEulerAngles({0.0f, 0.0f, -source.EulerAngles().y});
}

void MiniMap::ChangeMapSize(bool fullScreen)
{
    IsFullScreen = fullScreen;
    if (fullScreen) {
        SetCameraSize(FullMapOrthographicSize);
        // The mark is placed and turned once, as the full map opens; Update doesn't move it
        // afterwards. RotateIcon can also draw the icon while the mark is still inactive.
        if (MarkForMiniMap* mark = PlayerMark.Get(); mark && Target) {
            mark->transform().SetPosition(Target->transform().Position());
            mark->RotateIcon(Target->transform().EulerAngles());
        }
    } else {
        SetCameraSize(MiniMapOrthographicSize);
    }
    if (MarkForMiniMap* mark = PlayerMark.Get())
        mark->gameObject().SetActive(fullScreen);
}

void MiniMap::FullMapControl()
{
    const float size = CameraSize();
    const float h = VirtualOnlyAxis(HorizontalScrollAxis), v = VirtualOnlyAxis(VerticalScrollAxis);
    const Vector3 current = transform().Position();
    // The view moves against the axis, as if the map were dragged. The step grows with the camera
    // size, so one axis value shifts the same share of the view at any zoom.
    Vector3 newPos = current + Vector3(-h, 0.0f, -v) * (ScrollSpeed * size);
    const float zoom = GlobalComponent::Controls::GetAxis(ZoomAxis) * ZoomSpeed;
    const WorldSpaceForMiniMap* space = WorldSpace.Get();
    // Half the city's width plus the border: a width of 4000 gives 2000 + 1000 = 3000. Only x is
    // used, so the bounds are a circle, not a rectangle.
    const float limit = (space ? space->Size.x : 0.0f) * 0.5f + AdditionalBorderSize;
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // has no defined result.
    const float newSize = std::clamp(size + zoom, MinOrthographicSize, std::max(MinOrthographicSize, limit));
    const Vector3 centre = space ? Flat(space->transform().Position()) : Vector3::Zero();
    // The wider the view, the less room is left to move: with a limit of 3000 and a size of 550
    // the view may stand up to 2450 units from the centre.
    if (Vector3::Distance(Flat(newPos), centre) > limit - newSize) {
        newPos = current;
        // Zooming out at the border pulls the view back towards the city.
        if (zoom > 0.0f && newSize != limit)
            newPos = Vector3::MoveTowards(current, {centre.x, current.y, centre.z}, zoom);
    }
    transform().SetPosition(newPos);
    SetCameraSize(newSize);
}

bool MiniMap::CastDown(const Vector3& origin, engine::RaycastHit& hit) const
{
    const engine::Camera* camera = MiniMapCamera.Get();
    if (!camera)
        return false;
    // Triggers count as hits too, and the mask keeps the ray to what the map camera draws.
    return engine::Physics::Raycast(origin, Vector3::Down(), hit, camera->FarClipPlane(), camera->CullingMask(),
                                    engine::QueryTriggerInteraction::Collide);
}

void MiniMap::LocateUserMark(const Vector3& pointerOffset)
{
    if (MetroManager::PlayerInMetro())
        return;
    const engine::Camera* camera = MiniMapCamera.Get();
    engine::GameObject* mark = UserMark.Get();
    if (!camera || !mark)
        return;
    // The tap snaps to a road or sidewalk first, and the ray then starts from that point, so the
    // mark stands where the snapped point meets the map and not where the finger was.
    const Vector3 anchor = FindClosestTrafficPoint(camera->transform().Position() + pointerOffset);
    engine::RaycastHit hit;
    if (!CastDown(anchor, hit))
        return;
    // Compared after snapping: a hit 50 units from the mark gives 2500, below 4096, and removes
    // it; one 70 units away gives 4900 and moves it. A hidden mark is never removed, only placed.
    if (mark->ActiveSelf() && (hit.point - mark->transform().Position()).SqrMagnitude() < UserMarkRemoveSqrDistance) {
        mark->SetActive(false);
        if (GPSManager::InstanceExists())
            GPSManager::Instance()->DeleteUserMarkPoint();
        return;
    }
    mark->transform().SetPosition(hit.point);
    mark->SetActive(true);
    if (GPSManager::InstanceExists())
        GPSManager::Instance()->SetUserMarkPointPosition(hit.point);
}

void MiniMap::MarkOnClick(const Vector3& pointerOffset)
{
    const engine::Camera* camera = MiniMapCamera.Get();
    engine::RaycastHit hit;
    if (!camera || !CastDown(camera->transform().Position() + pointerOffset, hit) || !hit.collider)
        return;
    // The map plane carries no MarkButton, so a tap that meets only the plane does nothing here.
    if (MarkButton* button = hit.collider->gameObject().GetComponent<MarkButton>())
        button->OnMarkClick();
}

Vector3 MiniMap::NearerTrafficPoint(const Vector3& probe, const Vector3* road, const Vector3* sidewalk)
{
    if (road && sidewalk)
        return (*road - probe).SqrMagnitude() < (*sidewalk - probe).SqrMagnitude() ? *road : *sidewalk;
    if (road)
        return *road;
    return sidewalk ? *sidewalk : probe;
}

Vector3 MiniMap::FindClosestTrafficPoint(const Vector3& probe)
{
    using Traffic::TrafficManager;
    // Before the traffic manager has woken the search is skipped, and the mark stays at the
    // unsnapped probe.
    if (!TrafficManager::InstanceExists() || !TrafficManager::Instance().Awaked())
        return probe;
    const TrafficManager& traffic = TrafficManager::Instance();
    const Traffic::RoadMapPoint* road = traffic.FindClosestRoadPointFullSearch(probe);
    const Traffic::RoadMapPoint* sidewalk = traffic.FindClosestPedestrianPointFullSearch(probe);
    // Either search may find nothing; the null is passed on, and NearerTrafficPoint then falls
    // back to the other point or the probe.
    return NearerTrafficPoint(probe, road ? &road->Point : nullptr, sidewalk ? &sidewalk->Point : nullptr);
}

void MiniMap::Declare(engine::Declaration<MiniMap>& d)
{
    d.Field("Target", &MiniMap::Target)
        .Field("GameCamera", &MiniMap::GameCamera)
        .Field("MiniMapCamera", &MiniMap::MiniMapCamera)
        .Field("WorldSpace", &MiniMap::WorldSpace)
        .Field("PlayerIcon", &MiniMap::PlayerIcon)
        .Field("VisibleAreaImage", &MiniMap::VisibleAreaImage)
        .Field("MapPlaneShader", &MiniMap::MapPlaneShader)
        .Field("MiniMapOrthographicSize", &MiniMap::MiniMapOrthographicSize)
        .Field("FullMapOrthographicSize", &MiniMap::FullMapOrthographicSize)
        .Field("m_HighLightPrefab", &MiniMap::m_HighLightPrefab)
        .Field("ScrollSpeed", &MiniMap::ScrollSpeed)
        .Field("ZoomSpeed", &MiniMap::ZoomSpeed)
        .Field("MinOrthographicSize", &MiniMap::MinOrthographicSize)
        .Field("UserMark", &MiniMap::UserMark)
        .Field("PlayerMark", &MiniMap::PlayerMark)
        .Field("MapTexture", &MiniMap::MapTexture)
        .Field("MapTextureResolution", &MiniMap::MapTextureResolution)
        .Field("AdvancedSnapshotData", &MiniMap::advancedSnapshotData)
        .Field("IsFullScreen", &MiniMap::IsFullScreen)
        .Field("tintColor", &MiniMap::tintColor)
        .Field("specularColor", &MiniMap::specularColor)
        .Field("emessiveColor", &MiniMap::emessiveColor)
        .Field("MapViews", &MiniMap::MapViews)
        .Operation("OpenFullMap", &MiniMap::OpenFullMap)
        .Operation("CloseFullMap", &MiniMap::CloseFullMap);
}

ENGINE_REGISTER_TYPE(Game::MapStuff::MiniMap);

} // namespace Game::MapStuff
