/*
 * Rebuilds objects from parsed JSON, with the map of identifiers as the state that nested reads
 * share. ReadShared either follows a reference through Resolve or builds a new object, calling
 * Define before its members are read and Complete after. Nested reads get this same context, so
 * they see what was defined before them.
 */
#include "src/core/serialization/ReadContext.h"

#include "src/core/serialization/HandlerRegistry.h"
#include "src/core/serialization/ReservedMembers.h"
#include "src/core/serialization/TypeHandler.h"

namespace Game::Serialization {

void ReadContext::Define(const std::string& id, Value object) { shared[id] = Entry{std::move(object), false}; }

void ReadContext::Complete(const std::string& id)
{
    if (const auto found = shared.find(id); found != shared.end()) {
        found->second.complete = true;
    }
}

const Value* ReadContext::Resolve(const std::string& id, Link link) const
{
    const auto found = shared.find(id);
    // While "1" is being read, a "$ref" to "1" inside it gives null for an owning link and the
    // object for a weak one.
    if (found == shared.end() || (link == Link::Owning && !found->second.complete)) {
        return nullptr;
    }
    return &found->second.object;
}

Value::Object ReadContext::ReadShared(const TypeHandler& declared, const Value& json, Link link)
{
    if (json.IsNull()) {
        return {};
    }
    if (const auto ref = ReservedMembers::Identifier(json, ReservedMembers::Ref)) {
        const Value* resolved = Resolve(*ref, link);
        const Value::Object* object = resolved ? resolved->TryGet<Value::Object>() : nullptr;
        return object && object->type->DerivesFrom(declared) ? *object : Value::Object{};
    }
    const TypeHandler* actual = &declared;
    if (const std::string* tag = ReservedMembers::TypeTag(json)) {
        const TypeHandler* named = HandlerRegistry::Instance().Find(*tag);
        if (named && named->DerivesFrom(declared)) {
            actual = named;
        }
    }
    Value::Object built{actual->Create(), actual};
    if (!built.object) {
        return {};
    }
    const auto id = ReservedMembers::Identifier(json, ReservedMembers::Id);
    if (id) {
        // Defined before the members are read, so that weak links among them can already find the
        // object.
        Define(*id, Value(built));
    }
    actual->ReadAs(built.object.get(), json, *this);
    if (id) {
        Complete(*id);
    }
    return built;
}

} // namespace Game::Serialization
