/*
 * Builds the level buttons on waking and turns a pick into a scene load. Each button calls back
 * into SelectLevel with its number, which records the current level, opens the loading panel and
 * starts the Load routine.
 */
#include "src/ui/levels/LevelSelectManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/GameManager.h"
#include "src/core/MApplication.h"
#include "src/ui/AsyncSceneLoader.h"
#include "src/ui/MenuPanelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

namespace Game::UI {

// Level 1 is written only when its key does not already read as true, and its stored star count is
// kept.
void LevelSelectManager::Awake()
{
    // The first level is open from the start; the list stores that once.
    if (!BaseProfile::ResolveValue(LevelsProfile::AvailableKey(1), false))
        LevelsProfile::SetLevelInfo(1, LevelInfo{LevelsProfile::GetLevelInfo(1).StarsCount, true});
    if (!LevelButtonPrefab)
        return;
    // Levels count from 1, so a LevelsCount of 3 makes buttons 1, 2 and 3.
    for (int level = 1; level <= LevelsCount; ++level) {
        engine::GameObject* made = engine::GameObject::Instantiate(LevelButtonPrefab->gameObject(), &transform());
        made->transform().SetLocalScale(engine::Vector3::One());
        if (auto* button = made->GetComponent<LevelButtonController>())
            button->Init([this](int picked) { SelectLevel(picked); }, LevelsProfile::GetLevelInfo(level), level);
        // Activated after Init, so an inactive template also yields visible buttons, already
        // filled.
        made->SetActive(true);
    }
}

void LevelSelectManager::SelectLevel(int level)
{
    if (Managers::GameManager::ShowDebugs)
        engine::Log::Info("Selected level = {}", level);
    // The level is recorded before the load starts, so it is in place by the time the scene opens.
    MApplication::CurrentLevel(level);
    // The list hides with its panel as the loading panel opens; the panel manager, which stays, carries the
    // wait.
    engine::Component& host = MenuPanelManager ? static_cast<engine::Component&>(*MenuPanelManager) : *this;
    if (MenuPanelManager && LoadingPanel)
        MenuPanelManager->OpenPanel(*LoadingPanel);
    host.StartRoutine(Load());
}

engine::Routine LevelSelectManager::Load()
{
    co_await AsyncSceneLoader::LoadAfter(std::string{engine::EnumName(SceneToLoad)}, LoadDelay, nullptr);
    // Leaves the loading panel once the awaited call ends, which brings the list back if the scene
    // did not load.
    if (MenuPanelManager && LoadingPanel)
        MenuPanelManager->ReturnFrom(*LoadingPanel);
}

void LevelSelectManager::Declare(engine::Declaration<LevelSelectManager>& d)
{
    d.Field("MenuPanelManager", &LevelSelectManager::MenuPanelManager)
        .Field("LoadingPanel", &LevelSelectManager::LoadingPanel)
        .Field("LevelButtonPrefab", &LevelSelectManager::LevelButtonPrefab)
        .Field("LevelsCount", &LevelSelectManager::LevelsCount)
        .Field("SceneToLoad", &LevelSelectManager::SceneToLoad);
}

ENGINE_REGISTER_TYPE(LevelSelectManager);

} // namespace Game::UI
