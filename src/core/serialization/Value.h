#pragma once

#include "src/core/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Game::Serialization {

class TypeHandler;
class EnumHandlerBase;
class Value;

// The members of a JSON object or of a dictionary from text to any value, in insertion order; keys are unique
// (setting an existing key replaces its value in place).
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;

    ValueMap();
    ValueMap(std::initializer_list<Entry> entries);
    ValueMap(const ValueMap&);
    ValueMap(ValueMap&&) noexcept;
    ValueMap& operator=(const ValueMap&);
    ValueMap& operator=(ValueMap&&) noexcept;
    ~ValueMap();

    void Set(std::string key, Value value);
    // Places a new key at `position` (or replaces the value of an existing key where it is).
    void Insert(std::size_t position, std::string key, Value value);
    bool Erase(std::string_view key);
    // Moves the entries into a new map that holds just them; this one is left empty with its room kept, to be
    // filled again.
    ValueMap TakeExact();
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Position(key) != Size(); }

    std::size_t Size() const;
    bool Empty() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;
    // Visits every value for change; the keys stay as they are.
    void ForEachValue(const std::function<void(const std::string& key, Value& value)>& visit);

    bool operator==(const ValueMap& other) const;

private:
    using Index = std::map<std::string, std::size_t, std::less<>>;
    // Most maps are records of a few members, searched faster in order than through an index, and a value
    // holding one stays small; a map of this many entries or more keeps an index by key.
    static constexpr std::size_t IndexedFrom = 16;

    // Where `key` stands; Size() when it is not there.
    std::size_t Position(std::string_view key) const;
    void Reindex();

    std::vector<Entry> entries;
    std::unique_ptr<Index> index; // null below IndexedFrom entries
};

// A value of any type: the JSON data model (null, boolean, integer, double, text, list, object) extended with
// the value format's typed scalars (32-bit integer, float, date, enumeration member) and built objects of
// described types. Untyped reads return one; dictionaries from text to any value hold them.
class Value {
public:
    // In the order of the stored alternatives.
    enum class Kind { Null, Bool, Int32, Int64, Float, Double, String, DateTime, Enum, List, Map, Object };

    using List = std::vector<Value>;
    using Map = ValueMap;

    // A member of a described enumeration, kept as its number.
    struct EnumMember {
        const EnumHandlerBase* type = nullptr;
        std::int64_t value = 0;
        bool operator==(const EnumMember&) const = default;
    };

    // A built object of a described type (record, list, dictionary); copies of the Value share the object.
    struct Object {
        std::shared_ptr<void> object;
        const TypeHandler* type = nullptr;
        bool operator==(const Object& other) const { return object == other.object && type == other.type; }
    };

    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(bool value) : data(value) {}
    Value(std::int32_t value) : data(value) {}
    Value(std::int64_t value) : data(value) {}
    Value(float value) : data(value) {}
    Value(double value) : data(value) {}
    Value(std::string value) : data(std::move(value)) {}
    Value(std::string_view value) : data(std::string(value)) {}
    Value(const char* value) : data(std::string(value)) {}
    // Any other pointer would otherwise become a boolean.
    Value(const void*) = delete;
    Value(Game::DateTime value) : data(value) {}
    Value(EnumMember value) : data(value) {}
    Value(List value) : data(std::move(value)) {}
    Value(Map value) : data(std::move(value)) {}
    Value(Object value) : data(std::move(value)) {}

    // These need the type descriptions: include "src/core/ZorvaSerializier.h" to use them.
    template <typename E>
        requires std::is_enum_v<E>
    static Value FromEnum(E value);
    template <typename T>
    static Value FromObject(std::shared_ptr<T> object);
    // The held value as T: the stored alternative (bool, std::int32_t, std::int64_t, float, double, std::string,
    // DateTime, EnumMember, List, Map, Object), or a built object of type T or of a type derived from T.
    // Null when the value holds something else; there is no conversion (see Convert::To for scalars).
    template <typename T>
    const T* TryGet() const
    {
        if constexpr (IsStored<T, Storage>::value) {
            return std::get_if<T>(&data);
        } else {
            return TryGetObject<T>();
        }
    }

    Kind GetKind() const { return static_cast<Kind>(data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }
    // Booleans, numbers, texts, dates and enumeration members.
    bool IsScalar() const { return GetKind() != Kind::Null && GetKind() < Kind::List; }
    bool IsNumber() const;

    // Shorthands for the containers; null when the value is not one.
    const List* AsList() const { return std::get_if<List>(&data); }
    List* AsList() { return std::get_if<List>(&data); }
    const Map* AsMap() const { return std::get_if<Map>(&data); }
    Map* AsMap() { return std::get_if<Map>(&data); }

    bool operator==(const Value& other) const { return data == other.data; }

private:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 Game::DateTime, EnumMember, List, Map, Object>;

    template <typename T, typename V>
    struct IsStored;
    template <typename T, typename... Ts>
    struct IsStored<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

    template <typename T>
    const T* TryGetObject() const;

    Storage data;
};

// These need Value complete.
inline std::size_t ValueMap::Size() const { return entries.size(); }
inline bool ValueMap::Empty() const { return entries.empty(); }
inline std::vector<ValueMap::Entry>::const_iterator ValueMap::begin() const { return entries.begin(); }
inline std::vector<ValueMap::Entry>::const_iterator ValueMap::end() const { return entries.end(); }

} // namespace Game::Serialization
