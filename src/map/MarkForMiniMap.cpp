/*
 * Draws a game object's mark on the mini map as a flat icon that follows it, or as an arrow on the
 * rim of the visible circle when the mark lies outside it. Init binds the mark to the map and is
 * retried until a map exists; Update then moves and scales the icon, while a routine at the end of
 * each frame decides between icon and arrow. Both sprites are built by the same helper and are
 * separate objects under the map's world space, so this component also destroys them.
 */
#include "src/map/MarkForMiniMap.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/physics/Collider.h"
#include "src/map/MarkButton.h"
#include "src/map/MarkMiniMapConfig.h"
#include "src/map/MiniMap.h"
#include "src/map/WorldSpaceForMiniMap.h"
#include "src/ui/widgets/CircleHighlight.h"

namespace Game::MapStuff {

using engine::Vector3;

// Belongs before Init: the sprite, the highlight and the drawing height are read once when the
// icon is made, so a later call does not change them on an icon already drawn.
void MarkForMiniMap::Setup(const MarkMiniMapConfig& config)
{
    IconImage = config.Icon();
    ArrowImage = config.ArrowIcon();
    RotateArrow = config.RotateArrow();
    FullMapArrow = config.FullMapArrow();
    NotFullMapVisibleRange = config.NotFullMapVisibleRange();
    Color = config.IconColor();
    IconScale = config.IconScale();
    ArrowScale = config.ArrowScale();
    SortLayer = config.SortLayer();
    highLight = config.HighLight();
    highLightScale = config.HighLightScale();
    ScaleCounterReduction = config.ScaleCounterReduction();
    lookName = config.Path();
}

// Safe to repeat: once bound it returns at once, and false means there is no map yet and the
// caller may try again.
bool MarkForMiniMap::Init()
{
    if (miniMap)
        return true;
    MiniMap* map = MiniMap::Current();
    if (!map)
        return false;
    miniMap = map;
    parent = map->WorldSpace;
    visibleRange = map->MiniMapOrthographicSize - MarkVisibleOffset;
    // A greater SortLayer puts the mark higher above the map: with a world space height of 100 and
    // a SortLayer of 3, it is drawn at 104.
    iconY = map->WorldSpaceHeight() + 1.0f + SortLayer;
    DrawIcon();
    return true;
}

void MarkForMiniMap::Start() { Init(); }

// Returns null, and leaves `display` untouched, when the sprite name is empty or the picture does
// not load; nothing has been created by then.
engine::GameObject* MarkForMiniMap::MakeSprite(const char* name, const std::string& sprite, float xRotation, float scale,
                                               engine::Ref<engine::SpriteRenderer>& display)
{
    const std::shared_ptr<engine::Texture2D> picture =
        sprite.empty() ? nullptr : engine::Resources::Load<engine::Texture2D>(sprite + ".png");
    if (!picture)
        return nullptr;
    engine::GameObject* made = engine::GameObject::Create(name);
    made->SetLayer(MMLayer);
    engine::Transform& t = made->transform();
    if (WorldSpaceForMiniMap* space = parent.Get())
        t.SetParent(&space->transform());
    // The position is set after the parent, in world space, so the sprite stands over the mark
    // wherever the parent is. Only x and z come from the mark.
    const Vector3 at = transform().Position();
    t.SetPosition({at.x, iconY, at.z});
    t.SetRotation(engine::Quaternion::Euler(xRotation, 0.0f, 0.0f));
    t.SetLocalScale(Vector3::One() * scale);
    engine::SpriteRenderer* renderer = made->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(picture);
    // One sprite to a unit, so the object's scale is the mark's size on the map.
    renderer->SetPixelsPerUnit(static_cast<float>(std::max(1, picture->Width())));
    renderer->SetColor(Color);
    renderer->SetSortingOrder(1);
    display = renderer;
    return made;
}

void MarkForMiniMap::AddHighlight(engine::GameObject& sprite, engine::SpriteRenderer& display)
{
    const engine::GameObject* prototype = miniMap ? miniMap->m_HighLightPrefab.Get() : nullptr;
    if (!highLight || !prototype)
        return;
    engine::GameObject* ring = engine::GameObject::Instantiate(*prototype, &sprite.transform());
    ring->transform().SetLocalPosition(Vector3::Zero());
    ring->transform().SetLocalRotation(engine::Quaternion::Identity());
    // As a child of the sprite the ring also takes on its scale: an icon scale of 10 and a
    // highlight scale of 1.5 give 15.
    ring->transform().SetLocalScale(Vector3::One() * highLightScale);
    if (CircleHighlight* circle = ring->GetComponentInChildren<CircleHighlight>())
        circle->m_ControlSpriteRender = &display;
}

void MarkForMiniMap::DrawIcon()
{
    // An icon is made at most once, and not before Init has set miniMap, parent and iconY.
    if (drawedIcon || !miniMap)
        return;
    engine::GameObject* icon = MakeSprite("MapIcon", IconImage, 90.0f, IconScale, drawedIconSprite);
    if (!icon) {
        // A failed load leaves drawedIcon empty, so a later call tries again, but the warning is
        // logged only once.
        if (!warnedNoIcon)
            engine::Log::Warning("map mark {}{}: no icon sprite {}; it draws no icon", engine::Quoted(gameObject().Name()),
                                 lookName.empty() ? std::string() : " (look " + engine::Quoted(lookName) + ")",
                                 engine::Quoted(IconImage));
        warnedNoIcon = true;
        return;
    }
    drawedIcon = icon;
    drawing = true;
    AddHighlight(*icon, *drawedIconSprite);
}

void MarkForMiniMap::MakeIconClickable()
{
    engine::GameObject* icon = drawedIcon.Get();
    // The MarkButton doubles as the sign that the icon is already clickable, which keeps a second
    // call from adding another collider.
    if (!icon || icon->GetComponent<MarkButton>())
        return;
    icon->AddComponent<engine::BoxCollider>()->SetSize({ColliderScaleRate, ColliderScaleRate, 0.01f});
    icon->AddComponent<MarkButton>()->Init(this);
}

void MarkForMiniMap::DrawArrow()
{
    if (drawedArrow || !miniMap)
        return;
    engine::GameObject* arrow = MakeSprite("ArrowIcon", ArrowImage, 90.0f, ArrowScale, drawedArrowSprite);
    if (!arrow)
        return;
    drawedArrow = arrow;
    // Starts inactive so that ShowArrow sees a change and swaps it with the icon, once the arrow
    // has been placed.
    arrow->SetActive(false);
    AddHighlight(*arrow, *drawedArrowSprite);
}

void MarkForMiniMap::RotateIcon(const Vector3& euler)
{
    // Shown before its first frame (the player's icon as the full map opens): bound to the map now.
    if (!drawedIcon && Init())
        DrawIcon();
    // The icons lie flat on the map: the yaw turns them about the vertical.
    if (engine::GameObject* icon = drawedIcon.Get())
        icon->transform().SetRotation(engine::Quaternion::Euler(90.0f, euler.y, 0.0f));
}

void MarkForMiniMap::Tint(const engine::Color& color)
{
    if (engine::SpriteRenderer* icon = drawedIconSprite.Get())
        icon->SetColor(color);
    if (engine::SpriteRenderer* arrow = drawedArrowSprite.Get())
        arrow->SetColor(color);
}

void MarkForMiniMap::ShowIcon()
{
    drawing = true;
    Tint({Color.r, Color.g, Color.b, 1.0f});
}

// Hiding works through transparency and leaves the objects' active state alone, since ShowArrow
// uses that state to choose between icon and arrow.
void MarkForMiniMap::HideIcon()
{
    drawing = false;
    Tint({Color.r, Color.g, Color.b, 0.0f});
}

bool MarkForMiniMap::ArrowShown() const
{
    const engine::GameObject* arrow = drawedArrow.Get();
    return arrow && arrow->ActiveSelf();
}

// Icon and arrow are never both switched on here: one goes on as the other goes off, and objects
// already in the wanted state are not touched.
void MarkForMiniMap::ShowArrow(bool show)
{
    if (engine::GameObject* arrow = drawedArrow.Get(); arrow && arrow->ActiveSelf() != show)
        arrow->SetActive(show);
    if (engine::GameObject* icon = drawedIcon.Get(); icon && icon->ActiveSelf() == show)
        icon->SetActive(!show);
}

void MarkForMiniMap::PlaceArrow()
{
    if (!miniMap && !Init())
        return;
    const engine::GameObject* followed = miniMap->Target.Get();
    target = miniMap->Target;
    if (!followed)
        return;
    const Vector3 at = followed->transform().Position(), own = transform().Position();
    // Both points are put at iconY, so the distance is measured on the map plane and a difference
    // in height does not count.
    const Vector3 t(at.x, iconY, at.z), m(own.x, iconY, own.z);
    const float d2 = (m - t).SqrMagnitude();
    const bool beyond = d2 > visibleRange * visibleRange && !miniMap->IsFullScreen;
    // With a visible range of 40, NotFullMapVisibleRange 100 and FullMapArrow off, a mark 70 away
    // gets an arrow, while one at 30 or 120 falls back to its icon. On the full screen map
    // `beyond` is false, so no arrow appears.
    if (!beyond || !(FullMapArrow || d2 < NotFullMapVisibleRange * NotFullMapVisibleRange)) {
        ShowArrow(false);
        return;
    }
    if (!drawing)
        return;
    // The arrow is made the first time it is needed. Without an arrow sprite the method ends here
    // and the icon stays active.
    DrawArrow();
    engine::GameObject* arrow = drawedArrow.Get();
    if (!arrow)
        return;
    // For a target at x 0, z 0, a mark at x 30, z 40 and a range of 20, the direction is 0.6, 0.8
    // and the arrow lands at x 12, z 16.
    const Vector3 rim = t + (m - t).Normalized() * visibleRange;
    arrow->transform().SetPosition(rim);
    if (RotateArrow) {
        const Vector3 towards = m - rim;
        // Only the yaw is kept, because the arrow must stay flat on the map; a zero vector has no
        // direction, so forward stands in for it.
        const float yaw = engine::Quaternion::LookRotation(towards.SqrMagnitude() > 0.0f ? towards : Vector3::Forward()).EulerAngles().y;
        arrow->transform().SetRotation(engine::Quaternion::Euler(90.0f, yaw, 0.0f));
    }
    ShowArrow(true);
}

engine::Routine MarkForMiniMap::ArrowRoutine()
{
    while (true) {
        // Waiting for the end of the frame lets the arrow use the positions that the frame's
        // updates have left.
        co_await engine::WaitForEndOfFrame();
        PlaceArrow();
    }
}

void MarkForMiniMap::OnEnable()
{
    // Marks without an arrow sprite run no routine, and arrowRunning keeps a second enable from
    // starting another loop beside the first.
    if (!ArrowImage.empty() && !arrowRunning) {
        arrowRoutine = StartRoutine(ArrowRoutine());
        arrowRunning = true;
    }
    ShowIcon();
}

void MarkForMiniMap::OnDisable()
{
    HideIcon();
    if (arrowRunning)
        StopRoutine(arrowRoutine);
    arrowRunning = false;
}

void MarkForMiniMap::OnDestroy()
{
    // The arrow goes with the icon, so no arrow is left pointing at a mark that is gone.
    if (engine::GameObject* icon = drawedIcon.Get())
        engine::Object::Destroy(icon);
    if (engine::GameObject* arrow = drawedArrow.Get())
        engine::Object::Destroy(arrow);
}

void MarkForMiniMap::FollowMark()
{
    engine::GameObject* icon = drawedIcon.Get();
    if (!icon)
        return;
    const Vector3 at = transform().Position();
    icon->transform().SetPosition({at.x, iconY, at.z});
    // A reduction of 0 counts as 1 to avoid dividing by zero. On the full map a camera size of 200
    // and a reduction of 50 add 4, so an icon scale of 10 becomes 14; on the small map nothing is
    // added.
    const int reduction = ScaleCounterReduction != 0 ? ScaleCounterReduction : 1;
    const float extra = miniMap->IsFullScreen ? miniMap->CameraSize() / static_cast<float>(reduction) : 0.0f;
    icon->transform().SetLocalScale(Vector3::One() * (IconScale + extra));
}

void MarkForMiniMap::Update()
{
    // FollowMark reads miniMap unchecked, so it may run only after the binding has succeeded.
    if (!miniMap && !Init())
        return;
    if (drawing)
        FollowMark();
}

void MarkForMiniMap::Declare(engine::Declaration<MarkForMiniMap>& d)
{
    d.Field("IconImage", &MarkForMiniMap::IconImage)
        .Field("ArrowImage", &MarkForMiniMap::ArrowImage)
        .Field("RotateArrow", &MarkForMiniMap::RotateArrow)
        .Field("FullMapArrow", &MarkForMiniMap::FullMapArrow)
        .Field("NotFullMapVisibleRange", &MarkForMiniMap::NotFullMapVisibleRange)
        .Field("Color", &MarkForMiniMap::Color)
        .Field("IconScale", &MarkForMiniMap::IconScale)
        .Field("ArrowScale", &MarkForMiniMap::ArrowScale)
        .Field("SortLayer", &MarkForMiniMap::SortLayer)
        .Field("highLight", &MarkForMiniMap::highLight)
        .Field("highLightScale", &MarkForMiniMap::highLightScale)
        .Field("ScaleCounterReduction", &MarkForMiniMap::ScaleCounterReduction);
}

ENGINE_REGISTER_TYPE(Game::MapStuff::MarkForMiniMap);

} // namespace Game::MapStuff
