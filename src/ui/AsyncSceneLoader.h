#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

#include <string>

namespace Game::UI {

class MenuPanelManager;

// The loading screen: shows its panel, waits a moment so the panel is seen, then reads the next scene over
// the following frames while the bar shows how far it got.
class AsyncSceneLoader final : public engine::Component {
public:
    // How long the panel shows before the load begins.
    static constexpr float StartDelay = 0.5f;
    // The bar never stands empty while the panel shows.
    static constexpr float BarLead = 0.1f;

    engine::Ref<engine::ui::Slider> m_Slider;
    engine::Ref<engine::GameObject> m_Panel;
    // The panels the loading panel was opened among: a refused load opens their first panel again.
    engine::Ref<MenuPanelManager> m_PanelManager;

    float progress = 0.0f;
    bool loading = false;

    // Replaces the current scene with `scene`. A scene the engine refuses (it says why) leaves this one as it
    // was, its loading panel hidden again.
    void LoadScene(const std::string& scene);

    void Update() override;

    // Waits `delay` seconds of game time, then replaces the current scene with `scene`, copying the load's
    // progress into `progress` (when given) frame by frame. Comes back only when the engine refused the scene.
    static engine::Routine LoadAfter(std::string scene, float delay, float* progress);

    static void Declare(engine::Declaration<AsyncSceneLoader>& d);

private:
    engine::Routine Load(std::string scene);
    void HidePanel();
};

} // namespace Game::UI
