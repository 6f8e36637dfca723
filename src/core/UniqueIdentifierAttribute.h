#pragma once

namespace Game {

// Editor annotation: the field holds a generated unique identifier.
class UniqueIdentifierAttribute {};

} // namespace Game
