/*
 * Registers the modifier's type and declares its one field under the name area.
 */
#include "engine/navigation/NavigationModifier.h"

#include "engine/core/TypeInfo.h"

namespace engine {

void NavigationModifier::Declare(Declaration<NavigationModifier>& d) { d.Field("area", &NavigationModifier::area); }

ENGINE_REGISTER_TYPE(NavigationModifier);

} // namespace engine
