#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace Game::MapStuff {

class MarkMiniMapConfig;
class MiniMap;
class WorldSpaceForMiniMap;

// A world object's mark on the map: an icon on the map layer that follows the object, and, while the object
// lies beyond the minimap's visible circle, an edge arrow on the circle's rim pointing at it. A mark made
// before the map exists (or in a scene without one) draws nothing until there is one.
class MarkForMiniMap : public engine::Component {
public:
    // The layer the drawn sprites go on: the map camera sees only it.
    static constexpr int MMLayer = 21;
    // How far inside the minimap's edge the arrows stand.
    static constexpr float MarkVisibleOffset = 13.0f;

    std::string IconImage;  // a PNG path without extension
    std::string ArrowImage; // none: the mark never shows an edge arrow
    bool RotateArrow = true;
    bool FullMapArrow = true; // an arrow at any distance; otherwise only within NotFullMapVisibleRange
    float NotFullMapVisibleRange = 0.0f;
    engine::Color Color = engine::Color::White();
    float IconScale = 20.0f;
    float ArrowScale = 90.0f;
    float SortLayer = 0.0f; // added to the drawing height: a higher mark lies on top
    bool highLight = false;
    float highLightScale = 1.0f;
    int ScaleCounterReduction = 8;

    ~MarkForMiniMap() override = default;

    // Takes every look field of the asset; the icon and arrow take what is current when first drawn.
    void Setup(const MarkMiniMapConfig& config);
    // Shows or hides the mark without destroying it.
    void ShowIcon();
    void HideIcon();
    // The icon's local rotation becomes (0, 180, euler.y); draws the mark first when it has none.
    void RotateIcon(const engine::Vector3& euler);

    virtual void DrawIcon();
    virtual void MarckOnClick() {}

    bool Drawing() const { return drawing; }
    engine::GameObject* DrawedIcon() const { return drawedIcon.Get(); }
    engine::GameObject* DrawedArrow() const { return drawedArrow.Get(); }
    // Whether the edge arrow shows now (it hides the icon).
    bool ArrowShown() const;
    float VisibleRange() const { return visibleRange; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    static void Declare(engine::Declaration<MarkForMiniMap>& d);

protected:
    // Binds the mark to the map when it has none yet; false while there is no map.
    bool Init();
    // A sprite object on the map layer under the world space: the icon or the arrow.
    engine::GameObject* MakeSprite(const char* name, const std::string& sprite, float xRotation, float scale,
                                   engine::Ref<engine::SpriteRenderer>& display);
    // The clickable kinds: a box round the icon, twice the sprite's size across (ColliderScaleRate), that a
    // tap's ray finds, and the button that hands the tap to the mark.
    void MakeIconClickable();
    static constexpr float ColliderScaleRate = 2.0f;

    engine::Ref<engine::GameObject> drawedIcon;
    engine::Ref<engine::GameObject> drawedArrow;
    engine::Ref<engine::SpriteRenderer> drawedIconSprite;
    engine::Ref<engine::SpriteRenderer> drawedArrowSprite;
    bool drawing = false;
    float iconY = 0.0f;
    engine::Ref<engine::GameObject> target;
    engine::Ref<WorldSpaceForMiniMap> parent;
    float visibleRange = 0.0f;
    engine::Ref<MiniMap> miniMap;

private:
    engine::Routine ArrowRoutine();
    // One step of the arrow routine: the arrow on the rim, or hidden.
    void PlaceArrow();
    void DrawArrow();
    void ShowArrow(bool show);
    void Tint(const engine::Color& color);
    void AddHighlight(engine::GameObject& sprite, engine::SpriteRenderer& display);
    void FollowMark();

    engine::RoutineHandle arrowRoutine;
    bool arrowRunning = false;
    bool warnedNoIcon = false;
    std::string lookName; // the look asset it was set up from, for messages
};

} // namespace Game::MapStuff
