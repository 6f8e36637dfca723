/*
 * Turns values of the standard types into JSON and back, with one handler object per type, and
 * reads JSON whose type is known only from the text. Writing a dynamic value starts in
 * ObjectHandler::WriteAs, which passes it to the handler of what it holds, and that handler adds
 * the "$type" tag. Reading goes the other way: ReadAny looks up the tag and calls the named
 * handler's ReadDynamic, which may fall back on ReadUntagged. ReadUntagged calls ReadAny again for
 * nested values. The handlers keep no state of a read; identifiers live in the ReadContext passed
 * along.
 */
#include "src/core/serialization/StandardTypes.h"

#include "src/core/serialization/Convert.h"
#include "src/core/serialization/HandlerRegistry.h"
#include "src/core/serialization/ReadContext.h"
#include "src/core/serialization/ReservedMembers.h"
#include "src/core/serialization/TypeHandler.h"
#include "src/core/serialization/TypeNames.h"
#include "src/core/serialization/WriteContext.h"

namespace Game::Serialization {

namespace {

// bool, 32- and 64-bit integers, float, double, text and date: JSON scalars converted on the way in.
template <typename T>
class ScalarHandler final : public TypeHandler {
public:
    explicit ScalarHandler(std::string_view name) : TypeHandler(std::string(name), std::string(TypeNames::CoreLibrary))
    {
    }

    Value Write(const void* object, WriteContext&) const override
    {
        const T& value = *static_cast<const T*>(object);
        if constexpr (std::is_same_v<T, Game::DateTime>) {
            return Value(value.ToRoundTripString());
        } else {
            return Value(value);
        }
    }
    void Read(void* object, const Value& json, ReadContext&) const override
    {
        // A value that cannot be converted leaves the target as it was, so a field keeps what it
        // held before.
        if (auto converted = Convert::TryTo<T>(json)) {
            *static_cast<T*>(object) = std::move(*converted);
        }
    }
    Value ReadDynamic(const Value& json, ReadContext& context) const override
    {
        // A tagged scalar arrives wrapped: "$content": 5 under the 64-bit integer's tag gives a
        // 64-bit 5. Content that does not fit the tag is kept as plain data below.
        if (auto converted = Convert::TryTo<T>(ReservedMembers::ContentOf(json))) {
            return Value(std::move(*converted));
        }
        return StandardTypes::ReadUntagged(json, context);
    }
    std::shared_ptr<void> Create() const override { return std::make_shared<T>(); }
};

// Value: written by what it holds, read as whatever the JSON says.
class ObjectHandler final : public TypeHandler {
public:
    ObjectHandler() : TypeHandler(std::string(TypeNames::Object), std::string(TypeNames::CoreLibrary)) {}

    Value Write(const void* object, WriteContext& context) const override { return WriteAs(object, *this, context); }
    void Read(void* object, const Value& json, ReadContext& context) const override { ReadAs(object, json, context); }

    // Overridden so that the tag names the type held, not the general one. An Int32 of 5 declared
    // as Object goes to the Int32 handler, which differs from `declared` and so wraps it as
    // "$content": 5 with its own "$type".
    Value WriteAs(const void* object, const TypeHandler& declared, WriteContext& context) const override
    {
        const Value& value = *static_cast<const Value*>(object);
        switch (value.GetKind()) {
        case Value::Kind::Null:
            // Null has no type to record and is written without a tag.
            return Value();
        case Value::Kind::Bool:
            return StandardTypes::Bool().WriteAs(value.TryGet<bool>(), declared, context);
        case Value::Kind::Int32:
            return StandardTypes::Int32().WriteAs(value.TryGet<std::int32_t>(), declared, context);
        case Value::Kind::Int64:
            return StandardTypes::Int64().WriteAs(value.TryGet<std::int64_t>(), declared, context);
        case Value::Kind::Float:
            return StandardTypes::Float().WriteAs(value.TryGet<float>(), declared, context);
        case Value::Kind::Double:
            return StandardTypes::Double().WriteAs(value.TryGet<double>(), declared, context);
        case Value::Kind::String:
            return StandardTypes::String().WriteAs(value.TryGet<std::string>(), declared, context);
        case Value::Kind::DateTime:
            return StandardTypes::DateTime().WriteAs(value.TryGet<Game::DateTime>(), declared, context);
        case Value::Kind::Enum: {
            const auto* member = value.TryGet<Value::EnumMember>();
            // An enum has no fixed handler here; the type stored with the member formats and tags
            // it.
            return member->type->WithTag(declared, Value(member->type->Format(member->value)));
        }
        case Value::Kind::List:
            return StandardTypes::ObjectList().WriteAs(value.AsList(), declared, context);
        case Value::Kind::Map:
            return StandardTypes::ObjectMap().WriteAs(value.AsMap(), declared, context);
        case Value::Kind::Object: {
            const auto* held = value.TryGet<Value::Object>();
            // Objects go through the context, not straight to their handler, and an empty holder
            // is written as null.
            return held->object ? context.WriteShared(*held->type, held->object.get(), declared) : Value();
        }
        }
        return Value();
    }
    // Overridden because the default passes on only the "$content", while ReadAny needs the whole
    // object to see its "$type", "$id" and "$ref".
    void ReadAs(void* object, const Value& json, ReadContext& context) const override
    {
        *static_cast<Value*>(object) = StandardTypes::ReadAny(json, context);
    }
    Value ReadDynamic(const Value& json, ReadContext& context) const override
    {
        // Going through ReadAny here would find the same tag, come back to this method and never
        // end.
        return StandardTypes::ReadUntagged(json, context);
    }
};

// Value::List, "System.Object[]": every element carries its own type.
class ObjectListHandler final : public TypeHandler {
public:
    ObjectListHandler()
        : TypeHandler(std::string(TypeNames::Object) + std::string(TypeNames::ArraySuffix),
                      std::string(TypeNames::CoreLibrary))
    {
    }

    Value Write(const void* object, WriteContext& context) const override
    {
        Value::List items;
        for (const Value& item : *static_cast<const Value::List*>(object)) {
            // Each element is declared as Object, the most general type, so that an element of a
            // more specific type gets a tag.
            items.push_back(StandardTypes::Object().WriteAs(&item, StandardTypes::Object(), context));
        }
        return Value(std::move(items));
    }
    void Read(void* object, const Value& json, ReadContext& context) const override
    {
        // Anything but a list leaves the target untouched; a list replaces the old elements.
        if (const Value::List* items = json.AsList()) {
            auto& list = *static_cast<Value::List*>(object);
            list.clear();
            for (const Value& item : *items) {
                list.push_back(StandardTypes::ReadAny(item, context));
            }
        }
    }
    Value ReadDynamic(const Value& json, ReadContext& context) const override
    {
        // Checked before building, because Read skips content that is not a list and the result
        // would be an empty list.
        if (!ReservedMembers::ContentOf(json).IsList()) {
            return StandardTypes::ReadUntagged(json, context);
        }
        Value::List list;
        ReadAs(&list, json, context);
        return Value(std::move(list));
    }
    std::shared_ptr<void> Create() const override { return std::make_shared<Value::List>(); }
};

// ValueMap, the dictionary from text to any value: an object whose members carry their own types.
class ObjectMapHandler final : public TypeHandler {
public:
    // Building the name calls String and Object, so both handlers are complete before this one.
    ObjectMapHandler()
        : TypeHandler(TypeNames::Generic(TypeNames::Dictionary, {&StandardTypes::String(), &StandardTypes::Object()}),
                      std::string(TypeNames::CoreLibrary))
    {
    }

    Value Write(const void* object, WriteContext& context) const override
    {
        ValueMap members;
        for (const auto& [key, item] : *static_cast<const ValueMap*>(object)) {
            members.Set(key, StandardTypes::Object().WriteAs(&item, StandardTypes::Object(), context));
        }
        return Value(std::move(members));
    }
    void Read(void* object, const Value& json, ReadContext& context) const override
    {
        auto& map = *static_cast<ValueMap*>(object);
        if (const ValueMap* members = json.AsMap()) {
            map = ValueMap();
            for (const auto& [key, item] : *members) {
                // Reserved names describe the value and are not entries, so {"$id": "1", "a": 2}
                // gives just a = 2.
                if (!ReservedMembers::IsReserved(key)) {
                    map.Set(key, StandardTypes::ReadAny(item, context));
                }
            }
        } else if (const Value::List* entries = json.AsList()) {
            // A dictionary may also come as a list of pairs: [{"Key": "a", "Value": 1}, {"Key":
            // "b"}, {"Value": 2}] gives a = 1 and b = null, and the pair without a key is dropped.
            map = ValueMap();
            for (const Value& entry : *entries) {
                const ValueMap* pair = entry.AsMap();
                const Value* key = pair ? pair->Find("Key") : nullptr;
                const auto text = key ? Convert::TryTo<std::string>(*key) : std::nullopt;
                const Value* item = pair ? pair->Find("Value") : nullptr;
                if (text) {
                    map.Set(*text, item ? StandardTypes::ReadAny(*item, context) : Value());
                }
            }
        }
    }
    Value ReadDynamic(const Value& json, ReadContext& context) const override
    {
        ValueMap map;
        ReadAs(&map, json, context);
        return Value(std::move(map));
    }
    std::shared_ptr<void> Create() const override { return std::make_shared<ValueMap>(); }
};

} // namespace

// Each handler is a function-local static, built on first use, so handlers can call one another
// while being built. There must be just one per type, as WithTag and DerivesFrom compare handlers
// by address.
const TypeHandler& StandardTypes::Bool()
{
    static const ScalarHandler<bool> handler(TypeNames::Boolean);
    return handler;
}

const TypeHandler& StandardTypes::Int32()
{
    static const ScalarHandler<std::int32_t> handler(TypeNames::Int32);
    return handler;
}

const TypeHandler& StandardTypes::Int64()
{
    static const ScalarHandler<std::int64_t> handler(TypeNames::Int64);
    return handler;
}

const TypeHandler& StandardTypes::Float()
{
    static const ScalarHandler<float> handler(TypeNames::Single);
    return handler;
}

const TypeHandler& StandardTypes::Double()
{
    static const ScalarHandler<double> handler(TypeNames::Double);
    return handler;
}

const TypeHandler& StandardTypes::String()
{
    static const ScalarHandler<std::string> handler(TypeNames::String);
    return handler;
}

const TypeHandler& StandardTypes::DateTime()
{
    static const ScalarHandler<Game::DateTime> handler(TypeNames::DateTime);
    return handler;
}

const TypeHandler& StandardTypes::Object()
{
    static const ObjectHandler handler;
    return handler;
}

const TypeHandler& StandardTypes::ObjectList()
{
    static const ObjectListHandler handler;
    return handler;
}

const TypeHandler& StandardTypes::ObjectMap()
{
    static const ObjectMapHandler handler;
    return handler;
}

// The order of the checks decides the meaning: lists and scalars first, then "$ref", then "$type".
// An object with both a reference and a tag is therefore treated as a reference, and becomes null
// if that does not resolve.
Value StandardTypes::ReadAny(const Value& json, ReadContext& context)
{
    if (const Value::List* items = json.AsList()) {
        Value::List list;
        for (const Value& item : *items) {
            list.push_back(ReadAny(item, context));
        }
        return Value(std::move(list));
    }
    if (!json.IsMap()) {
        return json;
    }
    if (const auto ref = ReservedMembers::Identifier(json, ReservedMembers::Ref)) {
        // Values own what they hold.
        const Value* resolved = context.Resolve(*ref, ReadContext::Link::Owning);
        return resolved ? *resolved : Value();
    }
    if (const std::string* tag = ReservedMembers::TypeTag(json)) {
        // A tag that is not registered is ignored and the object read as plain data, so {"$type":
        // "Gone", "a": 1} becomes a map with a = 1.
        if (const TypeHandler* type = HandlerRegistry::Instance().Find(*tag)) {
            return type->ReadDynamic(json, context);
        }
    }
    return ReadUntagged(json, context);
}

Value StandardTypes::ReadUntagged(const Value& json, ReadContext& context)
{
    const ValueMap* members = json.AsMap();
    if (members == nullptr) {
        // This cannot loop, since ReadAny comes back here only for objects.
        return ReadAny(json, context);
    }
    Value result;
    if (const Value* content = members->Find(ReservedMembers::Content)) {
        result = ReadAny(*content, context);
    } else {
        ValueMap plain;
        for (const auto& [key, item] : *members) {
            if (!ReservedMembers::IsReserved(key)) {
                plain.Set(key, ReadAny(item, context));
            }
        }
        result = Value(std::move(plain));
    }
    // Only now is there a value to define, so it is defined and completed in one step. A "$ref" to
    // this "$id" from inside the object is read before that and does not find it.
    if (const auto id = ReservedMembers::Identifier(json, ReservedMembers::Id)) {
        context.Define(*id, result);
        context.Complete(*id);
    }
    return result;
}

} // namespace Game::Serialization
