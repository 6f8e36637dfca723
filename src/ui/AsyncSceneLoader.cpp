/*
 * Shows the loading panel, then runs a routine that waits, starts the load and copies its progress
 * into a field. Update moves the bar from that field each frame, so routine and slider meet only
 * there.
 */
#include "src/ui/AsyncSceneLoader.h"

#include "src/ui/MenuPanelManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeOf.h"

namespace Game::UI {

void AsyncSceneLoader::LoadScene(const std::string& scene)
{
    loading = true;
    progress = 0.0f;
    if (m_Panel)
        m_Panel->SetActive(true);
    StartRoutine(Load(scene));
}

// The scene name is taken by value, so the suspended routine owns its copy. The caller's progress
// float must outlive the routine.
engine::Routine AsyncSceneLoader::LoadAfter(std::string scene, float delay, float* progress)
{
    co_await engine::WaitForSeconds(delay);
    const auto operation = engine::SceneManager::LoadSceneAsync(scene);
    while (!operation->IsDone()) {
        if (progress)
            *progress = operation->Progress();
        co_await engine::NextFrame();
    }
}

engine::Routine AsyncSceneLoader::Load(std::string scene)
{
    co_await LoadAfter(std::move(scene), StartDelay, &progress);
    // A load that went through replaced this scene, loader and all; only a refused one comes back here.
    HidePanel();
    loading = false;
}

void AsyncSceneLoader::HidePanel()
{
    if (!m_Panel)
        return;
    m_Panel->SetActive(false);
    // Without an animator on the panel or a panel manager, the panel is only hidden.
    if (auto* panel = m_Panel->GetComponent<engine::Animator>(); panel && m_PanelManager)
        m_PanelManager->ReturnFrom(*panel);
}

void AsyncSceneLoader::Update()
{
    // A load at 0.5 puts the bar at 0.6.
    if (m_Slider)
        m_Slider->SetValue(progress + BarLead);
}

void AsyncSceneLoader::Declare(engine::Declaration<AsyncSceneLoader>& d)
{
    d.Field("m_Slider", &AsyncSceneLoader::m_Slider)
        .Field("m_Panel", &AsyncSceneLoader::m_Panel)
        .Field("m_PanelManager", &AsyncSceneLoader::m_PanelManager);
}

ENGINE_REGISTER_TYPE(AsyncSceneLoader);

} // namespace Game::UI
