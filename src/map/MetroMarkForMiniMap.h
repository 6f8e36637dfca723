#pragma once

#include "src/map/MarkForMiniMap.h"

namespace Game::MapStuff {

class Metro;

// A metro station's mark: inside the metro a tap on it chooses the station, and a tap on the chosen one rides
// there. The metro's panel tints it as the current, the chosen or a plain station.
class MetroMarkForMiniMap : public MarkForMiniMap {
public:
    engine::Ref<Metro> MainMetro;

    void Select();
    void SetCurrent();
    void DisableSelected();
    void SetMetroSprite(const std::string& sprite);
    // The mark's own icon again, at its own scale, white.
    void SetNormalSprite();

    void DrawIcon() override;
    void MarckOnClick() override;

    static void Declare(engine::Declaration<MetroMarkForMiniMap>& d);

private:
    void TintIcon(const engine::Color& color);
};

// The metro's panel over the full map while the hero is inside.
class MetroPanel : public engine::Component {
public:
    // The panel that is open, or none.
    static MetroPanel* Instance() { return instance.Get(); }

    // Tints every station's mark as the current, the chosen or a plain one; only while the panel is shown.
    void CheckSelected();

    void OnEnable() override { instance = this; }
    void OnDisable() override;

    static void Declare(engine::Declaration<MetroPanel>&) {}

private:
    static inline engine::Ref<MetroPanel> instance;
};

} // namespace Game::MapStuff
