/*
 * Keeps two indexes over the type handlers, one by tag and one by C++ type, for lookups at run
 * time. The constructor enters the standard handlers, and others arrive through Add as HandlerOf
 * first creates them.
 */
#include "src/core/serialization/HandlerRegistry.h"

#include "src/core/serialization/StandardTypes.h"
#include "src/core/serialization/TypeHandler.h"

namespace Game::Serialization {

HandlerRegistry& HandlerRegistry::Instance()
{
    // Built on the first call, so handlers registered during static initialisation find it ready.
    static HandlerRegistry registry;
    return registry;
}

HandlerRegistry::HandlerRegistry()
{
    Add(StandardTypes::Bool(), typeid(bool));
    Add(StandardTypes::Int32(), typeid(std::int32_t));
    Add(StandardTypes::Int64(), typeid(std::int64_t));
    Add(StandardTypes::Float(), typeid(float));
    Add(StandardTypes::Double(), typeid(double));
    Add(StandardTypes::String(), typeid(std::string));
    Add(StandardTypes::DateTime(), typeid(Game::DateTime));
    Add(StandardTypes::Object(), typeid(Value));
    Add(StandardTypes::ObjectList(), typeid(Value::List));
    Add(StandardTypes::ObjectMap(), typeid(ValueMap));
}

void HandlerRegistry::Add(const TypeHandler& handler, std::type_index type)
{
    // emplace keeps an existing entry, so the first handler added for a type or tag stays.
    byType.emplace(type, &handler);
    // A handler with no name can be found by its C++ type only.
    if (!handler.Name().empty()) {
        byName.emplace(handler.Name(), &handler);
    }
}

const TypeHandler* HandlerRegistry::Find(std::string_view name) const
{
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const TypeHandler* HandlerRegistry::Find(std::type_index type) const
{
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

} // namespace Game::Serialization
