/*
 * Load starts a routine that waits and then passes the scene's enum name to the loader or to the
 * scene manager.
 */
#include "src/ui/LoadSceneController.h"

#include "src/core/MApplication.h"

#include "engine/core/SceneManager.h"
#include "engine/core/TypeOf.h"

namespace Game::UI {

void LoadSceneController::Load() { StartRoutine(LoadLater()); }

engine::Routine LoadSceneController::LoadLater()
{
    co_await engine::WaitForSeconds(Delay);
    // The enumerator's name is used as the scene's name, so the two must be spelled alike.
    const std::string scene{engine::EnumName(SceneToLoad)};
    if (Loader) {
        Loader->LoadScene(scene);
        // With a loader the routine ends here and MenuState is not stored.
        co_return;
    }
    // None leaves a state stored elsewhere untouched.
    if (MenuState != Constants::MenuState::None)
        MApplication::MenuState(MenuState);
    engine::SceneManager::LoadScene(scene);
}

void LoadSceneController::Declare(engine::Declaration<LoadSceneController>& d)
{
    d.Field("SceneToLoad", &LoadSceneController::SceneToLoad)
        .Field("MenuState", &LoadSceneController::MenuState)
        .Field("Loader", &LoadSceneController::Loader)
        .Field("Delay", &LoadSceneController::Delay)
        .Operation("Load", &LoadSceneController::Load);
}

ENGINE_REGISTER_TYPE(LoadSceneController);

} // namespace Game::UI
