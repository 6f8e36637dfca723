#include "src/vehicles/Transformer.h"

#include "engine/core/TypeInfo.h"

ENGINE_REGISTER_TYPE(Game::Vehicle::Transformer);
