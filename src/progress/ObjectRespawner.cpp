/*
 * Registers the respawner component, which declares no fields, with the engine.
 */
#include "src/progress/ObjectRespawner.h"

ENGINE_REGISTER_TYPE(Game::GlobalComponent::ObjectRespawner);
