#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Game::Serialization {

class TypeHandler;

// Every type the serializer knows, by type tag and by C++ type. A type tag in a text can only ever choose
// among these. The standard types are always present; the others enter when their handler is first made.
class HandlerRegistry {
public:
    static HandlerRegistry& Instance();

    // The first handler registered for a tag or a C++ type keeps it.
    void Add(const TypeHandler& handler, std::type_index type);
    const TypeHandler* Find(std::string_view name) const;
    const TypeHandler* Find(std::type_index type) const;

private:
    HandlerRegistry();

    std::map<std::string, const TypeHandler*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeHandler*> byType;
};

} // namespace Game::Serialization
