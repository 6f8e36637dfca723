/*
 * Converts a std::map to and from JSON through the handlers of its key and mapped types. Write
 * converts the keys first, since their kinds decide between the object form and the array form.
 * Read picks the form from the JSON it meets, not from the key type, and passes the entries from
 * either one to Add.
 */
#pragma once

#include "src/core/serialization/ReservedMembers.h"
#include "src/core/serialization/TypeHandler.h"
#include "src/core/serialization/TypeNames.h"

#include <memory>
#include <vector>

namespace Game::Serialization {

// std::map<K, V>: a JSON object with one member per entry when every key writes as a text (an empty map
// counts as such), otherwise an array of {"Key": …, "Value": …} objects.
template <typename M>
class DictionaryHandler final : public TypeHandler {
    using Key = typename M::key_type;
    using Mapped = typename M::mapped_type;

public:
    // Asking for both element handlers here creates them before this one, as the tag is built from
    // them.
    DictionaryHandler()
        : TypeHandler(TypeNames::Generic(TypeNames::Dictionary, {&HandlerOf<Key>(), &HandlerOf<Mapped>()}),
                      std::string(TypeNames::CoreLibrary))
    {
    }

    Value Write(const void* object, WriteContext& context) const override
    {
        const M& map = *static_cast<const M*>(object);
        const TypeHandler& keyType = HandlerOf<Key>();
        const TypeHandler& valueType = HandlerOf<Mapped>();
        std::vector<Value> keys;
        keys.reserve(map.size());
        bool textKeys = true;
        // One key that is not a text is enough to choose the array form. Enumeration keys write as
        // texts, so a map keyed by an enumeration becomes an object with member names.
        for (const auto& entry : map) {
            keys.push_back(keyType.Write(&entry.first, context));
            textKeys = textKeys && keys.back().GetKind() == Value::Kind::String;
        }
        // Keys were collected in map order, so the index stays in step as the map is walked a
        // second time.
        std::size_t index = 0;
        if (textKeys) {
            ValueMap members;
            for (const auto& entry : map) {
                members.Set(*keys[index++].TryGet<std::string>(), valueType.WriteAs(&entry.second, valueType, context));
            }
            return Value(std::move(members));
        }
        Value::List entries;
        for (const auto& entry : map) {
            ValueMap pair;
            // Each key is moved out once only; the object form above has already returned by this
            // point.
            pair.Set("Key", std::move(keys[index++]));
            pair.Set("Value", valueType.WriteAs(&entry.second, valueType, context));
            entries.push_back(Value(std::move(pair)));
        }
        return Value(std::move(entries));
    }

    void Read(void* object, const Value& json, ReadContext& context) const override
    {
        M& map = *static_cast<M*>(object);
        if (const ValueMap* members = json.AsMap()) {
            // Old entries are dropped only once the JSON proves to be a map or a list; any other
            // kind leaves the target as it was.
            map.clear();
            for (const auto& [name, item] : *members) {
                // Reserved names are the format's own members and must not turn into entries.
                if (!ReservedMembers::IsReserved(name)) {
                    Add(map, Value(name), item, context);
                }
            }
        } else if (const Value::List* entries = json.AsList()) {
            map.clear();
            for (const Value& entry : *entries) {
                const ValueMap* pair = entry.AsMap();
                const Value* key = pair ? pair->Find("Key") : nullptr;
                const Value* item = pair ? pair->Find("Value") : nullptr;
                // An entry without "Key", or one that is not an object, is skipped. A missing
                // "Value" is read as a null Value.
                if (key != nullptr) {
                    Add(map, *key, item ? *item : Value(), context);
                }
            }
        }
    }

    std::shared_ptr<void> Create() const override { return std::make_shared<M>(); }

private:
    static void Add(M& map, const Value& keyJson, const Value& itemJson, ReadContext& context)
    {
        // Key and item start value-initialised, so whatever a handler leaves unset still has a
        // defined value.
        Key key{};
        HandlerOf<Key>().ReadAs(&key, keyJson, context);
        Mapped item{};
        HandlerOf<Mapped>().ReadAs(&item, itemJson, context);
        // When two entries read to the same key, the later one wins.
        map.insert_or_assign(std::move(key), std::move(item));
    }
};

} // namespace Game::Serialization
