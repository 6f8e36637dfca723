/*
 * Carries records to and from JSON by looping over a list of read and write functions, one pair
 * per member. The type's description fills that list and the bases, and InheritMembers then folds
 * in the bases' members, so Write and Read need no walk up the hierarchy. DerivesFrom and Upcast
 * do walk it, through the base links.
 */
#include "src/core/serialization/RecordHandler.h"

namespace Game::Serialization {

RecordHandlerBase::RecordHandlerBase() : TypeHandler("", "") {}

Value RecordHandlerBase::Write(const void* object, WriteContext& context) const
{
    ValueMap json;
    for (const Member& member : members) {
        json.Set(member.name, member.write(object, context));
    }
    return Value(std::move(json));
}

void RecordHandlerBase::Read(void* object, const Value& json, ReadContext& context) const
{
    const ValueMap* found = json.AsMap();
    if (found == nullptr) {
        return;
    }
    // Order follows the description, not the text; a member absent from the JSON keeps its present
    // value.
    for (const Member& member : members) {
        if (const Value* value = found->Find(member.name)) {
            member.read(object, *value, context);
        }
    }
}

bool RecordHandlerBase::DerivesFrom(const TypeHandler& base) const
{
    if (&base == this) {
        return true;
    }
    for (const Base& link : bases) {
        if (link.type->DerivesFrom(base)) {
            return true;
        }
    }
    return false;
}

void* RecordHandlerBase::Upcast(void* object, const TypeHandler& base) const
{
    if (&base == this) {
        return object;
    }
    for (const Base& link : bases) {
        if (link.type->DerivesFrom(base)) {
            // A base part may lie at another address, so the pointer is converted one level at a
            // time.
            return link.type->Upcast(link.toBase(object), base);
        }
    }
    return nullptr;
}

void RecordHandlerBase::InheritMembers()
{
    for (const Base& link : bases) {
        // A base's list already holds what it inherited: with Boss from Enemy from Actor, Boss
        // gets its own members, then Enemy's, then Actor's.
        for (const Member& member : link.type->members) {
            members.push_back({member.name,
                               [toBase = link.toBase, write = member.write](const void* record, WriteContext& context) {
                                   return write(toBase(const_cast<void*>(record)), context);
                               },
                               [toBase = link.toBase, read = member.read](void* record, const Value& json,
                                                                          ReadContext& context) {
                                   read(toBase(record), json, context);
                               }});
        }
    }
}

} // namespace Game::Serialization
