#include "src/ui/UIGame.h"

ENGINE_REGISTER_TYPE(Game::UI::UIGame);
