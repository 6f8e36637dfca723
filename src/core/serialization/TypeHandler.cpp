/*
 * Supplies the tagging and unwrapping that handlers share, so that Write and Read can deal with
 * bare content. On the way out WriteAs has WithTag add the type name; on the way in ReadAs strips
 * the wrapper, and ReadDynamic first builds an object of this type to read into. A handler's
 * identity is its address.
 */
#include "src/core/serialization/TypeHandler.h"

#include "src/core/serialization/ReadContext.h"
#include "src/core/serialization/ReservedMembers.h"
#include "src/core/serialization/StandardTypes.h"

namespace Game::Serialization {

TypeHandler::TypeHandler(std::string name, std::string library) : name(std::move(name)), library(std::move(library))
{
}

Value TypeHandler::WriteAs(const void* object, const TypeHandler& declared, WriteContext& context) const
{
    return WithTag(declared, Write(object, context));
}

void TypeHandler::ReadAs(void* object, const Value& json, ReadContext& context) const
{
    Read(object, ReservedMembers::ContentOf(json), context);
}

Value TypeHandler::ReadDynamic(const Value& json, ReadContext& context) const
{
    std::shared_ptr<void> object = Create();
    if (!object) {
        return StandardTypes::ReadUntagged(json, context);
    }
    Value built(Value::Object{object, this});
    const auto id = ReservedMembers::Identifier(json, ReservedMembers::Id);
    if (id) {
        // Define must come before ReadAs, so that weak links inside the object resolve; Complete
        // after it opens the object to owning links.
        context.Define(*id, built);
    }
    ReadAs(object.get(), json, context);
    if (id) {
        context.Complete(*id);
    }
    return built;
}

void* TypeHandler::Upcast(void* object, const TypeHandler& base) const { return &base == this ? object : nullptr; }

Value TypeHandler::WithTag(const TypeHandler& declared, Value json) const
{
    if (&declared == this) {
        return json;
    }
    // An object takes the tag among its own members; anything else needs a wrapper, so 5 becomes
    // {"$content": 5, "$type": name}.
    if (ValueMap* members = json.AsMap()) {
        members->Set(std::string(ReservedMembers::Type), Value(name));
        return json;
    }
    ValueMap wrapped;
    wrapped.Set(std::string(ReservedMembers::Content), std::move(json));
    wrapped.Set(std::string(ReservedMembers::Type), Value(name));
    return Value(std::move(wrapped));
}

void TypeHandler::Rename(std::string fullName, std::string libraryName)
{
    name = std::move(fullName);
    library = std::move(libraryName);
}

} // namespace Game::Serialization
