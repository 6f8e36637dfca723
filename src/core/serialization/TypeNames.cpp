/*
 * Builds the tag of a generic type from its open name and its arguments' handlers: "G`2" with A
 * from library L and B from M gives "G`2[[A, L],[B, M]]".
 */
#include "src/core/serialization/TypeNames.h"

#include "src/core/serialization/TypeHandler.h"

namespace Game::Serialization {

std::string TypeNames::Generic(std::string_view generic, std::initializer_list<const TypeHandler*> arguments)
{
    std::string name(generic);
    name += '[';
    bool first = true;
    for (const TypeHandler* argument : arguments) {
        if (!first) {
            name += ',';
        }
        first = false;
        name += '[' + argument->Name() + ", " + argument->Library() + ']';
    }
    name += ']';
    return name;
}

} // namespace Game::Serialization
