#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"

#include <string>

namespace Game::MapStuff {

// The look of a kind of map mark (a boss mission's start, a station), given to a mark with
// MarkForMiniMap::Setup. Sprites are PNG paths without extension.
class MarkMiniMapConfig : public engine::Asset {
public:
    const std::string& Icon() const { return icon; }
    const std::string& ArrowIcon() const { return arrowIcon; }
    bool RotateArrow() const { return rotateArrow; }
    bool FullMapArrow() const { return fullMapArrow; }
    float NotFullMapVisibleRange() const { return notFullMapVisibleRange; }
    const engine::Color& IconColor() const { return iconColor; }
    float IconScale() const { return iconScale; }
    float ArrowScale() const { return arrowScale; }
    float SortLayer() const { return sortLayer; }
    bool HighLight() const { return highLight; }
    float HighLightScale() const { return highLightScale; }
    int ScaleCounterReduction() const { return scaleCounterReduction; }

    static void Declare(engine::Declaration<MarkMiniMapConfig>& d);

private:
    std::string icon;
    std::string arrowIcon;
    bool rotateArrow = true;
    bool fullMapArrow = true;
    float notFullMapVisibleRange = 0.0f;
    engine::Color iconColor = engine::Color::White();
    float iconScale = 20.0f;
    float arrowScale = 90.0f;
    float sortLayer = 0.0f;
    bool highLight = false;
    float highLightScale = 1.0f;
    int scaleCounterReduction = 8;
};

} // namespace Game::MapStuff
