/*
 * Registers with the engine the component that holds the current locations manager.
 */
#include "src/map/LocationsManager.h"

ENGINE_REGISTER_TYPE(Game::MapStuff::LocationsManager);
