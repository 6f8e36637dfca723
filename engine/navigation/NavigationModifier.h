#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <string>

namespace engine {

// Bakes the walkable surfaces of the solid colliders on its object and below it as `area` (a name of the
// navigation settings' areas) instead of the first area, so that agents whose area mask leaves it out keep
// off them and the others walk them as before. An unknown name bakes them as the first area, with one log
// line naming the object.
class NavigationModifier final : public Component {
public:
    std::string area;

    static void Declare(Declaration<NavigationModifier>& d);
};

} // namespace engine
