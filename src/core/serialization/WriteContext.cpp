/*
 * Writes shareable objects once per graph and turns later mentions into references. WriteShared
 * hands out provisional ids in the order objects are first reached and marks those that get
 * mentioned again. FinishIds runs last, on the finished tree, because only then is it known which
 * ids are needed.
 */
#include "src/core/serialization/WriteContext.h"

#include "src/core/serialization/NumberText.h"
#include "src/core/serialization/ReservedMembers.h"
#include "src/core/serialization/TypeHandler.h"

#include <string>
#include <unordered_map>

namespace Game::Serialization {

namespace {

// Walks the tree depth first and replaces provisional ids by final ones. If ids 1, 2 and 3 were
// given and only 2 and 3 are referenced, object 1 loses its "$id", and the others become 1 and 2
// when met in that order.
class IdRenumbering {
public:
    explicit IdRenumbering(const std::vector<bool>& referenced) : referenced(referenced) {}

    // Definitions come before their references in text order, so one pass both renumbers and rewrites.
    void Visit(Value& json)
    {
        if (Value::List* items = json.AsList()) {
            for (Value& item : *items) {
                Visit(item);
            }
            return;
        }
        ValueMap* members = json.AsMap();
        if (members == nullptr) {
            return;
        }
        if (const auto id = ReservedMembers::Identifier(json, ReservedMembers::Id)) {
            const std::int64_t number = NumberText::ParseInt64(*id).value_or(0);
            // Provisional ids start at 1, so the flag of id n is at n - 1.
            if (number > 0 && referenced[static_cast<std::size_t>(number - 1)]) {
                const std::string renamed = std::to_string(++count);
                names[*id] = renamed;
                members->Set(std::string(ReservedMembers::Id), Value(renamed));
            } else {
                members->Erase(ReservedMembers::Id);
            }
        }
        if (const auto ref = ReservedMembers::Identifier(json, ReservedMembers::Ref)) {
            members->Set(std::string(ReservedMembers::Ref), Value(names[*ref]));
        }
        // Comes after this object's own id is renamed, so that a reference back to it from inside
        // finds the new name.
        members->ForEachValue([this](const std::string&, Value& item) { Visit(item); });
    }

private:
    const std::vector<bool>& referenced;
    std::unordered_map<std::string, std::string> names;
    std::int64_t count = 0;
};

} // namespace

Value WriteContext::WriteShared(const TypeHandler& actual, const void* object, const TypeHandler& declared)
{
    if (!actual.IsShareable()) {
        return actual.WriteAs(object, declared, *this);
    }
    // The type is part of the key because an object and its first member can share one address.
    const auto key = std::make_pair(object, &actual);
    if (const auto found = ids.find(key); found != ids.end()) {
        referenced[static_cast<std::size_t>(found->second - 1)] = true;
        ValueMap reference;
        reference.Set(std::string(ReservedMembers::Ref), Value(std::to_string(found->second)));
        return Value(std::move(reference));
    }
    const auto id = static_cast<std::int64_t>(ids.size() + 1);
    // Registered before the content is written: a cycle leading back here then finds the id and
    // writes a reference instead of recursing without end.
    ids.emplace(key, id);
    referenced.push_back(false);
    Value json = actual.WriteAs(object, declared, *this);
    if (ValueMap* members = json.AsMap()) {
        // Placed first so that the "$id" precedes any reference within the object's own content.
        members->Insert(0, std::string(ReservedMembers::Id), Value(std::to_string(id)));
    }
    return json;
}

void WriteContext::FinishIds(Value& root) const
{
    if (!ids.empty()) {
        IdRenumbering(referenced).Visit(root);
    }
}

} // namespace Game::Serialization
