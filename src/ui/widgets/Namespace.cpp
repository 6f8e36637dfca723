/*
 * Registers the marker component's type with the engine.
 */
#include "src/ui/widgets/Namespace.h"

#include "engine/core/TypeOf.h"

ENGINE_REGISTER_TYPE(Game::Namespace);
