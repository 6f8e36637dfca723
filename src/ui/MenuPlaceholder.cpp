/*
 * Lets a button wired in data to "StartGame" load the scene named in gameSceneName, which the data
 * can replace.
 */
#include "src/ui/MenuPlaceholder.h"

#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"

namespace Game::UI {

void MenuPlaceholder::Declare(engine::Declaration<MenuPlaceholder>& d)
{
    d.Field("gameSceneName", &MenuPlaceholder::gameSceneName).Operation("StartGame", &MenuPlaceholder::StartGame);
}

void MenuPlaceholder::StartGame() { engine::SceneManager::LoadScene(gameSceneName); }

} // namespace Game::UI

ENGINE_REGISTER_TYPE(Game::UI::MenuPlaceholder);
