/*
 * Chooses the handler for a C++ type at compile time and builds the Value functions that depend on
 * that choice. Scalars and the dynamic Value types go to StandardTypes, while enumerations,
 * vectors, maps and records get a handler that is created on first use and entered in
 * HandlerRegistry. TryGetObject and FromObject then rely on those handlers to move between an
 * untyped address and a typed one.
 */
#pragma once

#include "src/core/serialization/DictionaryHandler.h"
#include "src/core/serialization/EnumHandler.h"
#include "src/core/serialization/HandlerRegistry.h"
#include "src/core/serialization/ListHandler.h"
#include "src/core/serialization/PointerHandlers.h"
#include "src/core/serialization/StandardTypes.h"
#include "src/core/serialization/TypeDescriptor.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Game::Serialization {

namespace HandlerTraits {

template <typename T, template <typename...> class Template>
struct IsInstance : std::false_type {};
// Matches only templates whose parameters are all types.
template <template <typename...> class Template, typename... Args>
struct IsInstance<Template<Args...>, Template> : std::true_type {};

template <typename T>
inline constexpr bool IsMap = false;
// Accepts a map with a custom comparator or allocator as well.
template <typename K, typename V, typename C, typename A>
inline constexpr bool IsMap<std::map<K, V, C, A>> = true;

// Depends on T so that the static_assert using it fires only when HandlerOf is instantiated for
// such a type.
template <typename T>
inline constexpr bool Unsupported = false;

// The one handler of H's type, registered under its tag when first made.
template <typename H, typename T>
const TypeHandler& Registered()
{
    // The registry keeps the handler's address, so the handler is a static and is built before it
    // is added.
    static const H handler;
    // The comma expression runs Add as part of initialising a static, so it happens once however
    // often this is called. Until that first call, the registry cannot find the type.
    static const bool added = (HandlerRegistry::Instance().Add(handler, std::type_index(typeid(T))), true);
    (void)added;
    return handler;
}

} // namespace HandlerTraits

template <typename T>
const TypeHandler& HandlerOf()
{
    using namespace HandlerTraits;
    if constexpr (std::is_same_v<T, bool>) {
        return StandardTypes::Bool();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return StandardTypes::Int32();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return StandardTypes::Int64();
    } else if constexpr (std::is_same_v<T, float>) {
        return StandardTypes::Float();
    } else if constexpr (std::is_same_v<T, double>) {
        return StandardTypes::Double();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return StandardTypes::String();
    } else if constexpr (std::is_same_v<T, Game::DateTime>) {
        return StandardTypes::DateTime();
    } else if constexpr (std::is_same_v<T, Value>) {
        // These dynamic types are tested before the vector and map branches, so they keep their
        // StandardTypes handlers whatever containers they are built on.
        return StandardTypes::Object();
    } else if constexpr (std::is_same_v<T, Value::List>) {
        return StandardTypes::ObjectList();
    } else if constexpr (std::is_same_v<T, ValueMap>) {
        return StandardTypes::ObjectMap();
    } else if constexpr (DescribedEnum<T>) {
        return Registered<EnumHandler<T>, T>();
    } else if constexpr (IsInstance<T, std::vector>::value) {
        return Registered<ListHandler<T>, T>();
    } else if constexpr (IsMap<T>) {
        return Registered<DictionaryHandler<T>, T>();
    } else if constexpr (IsInstance<T, std::shared_ptr>::value) {
        // Pointer and optional handlers are not registered, so they are reached through HandlerOf
        // and not by a registry lookup.
        static const SharedPointerHandler<typename T::element_type> handler;
        return handler;
    } else if constexpr (IsInstance<T, std::weak_ptr>::value) {
        static const WeakPointerHandler<typename T::element_type> handler;
        return handler;
    } else if constexpr (IsInstance<T, std::optional>::value) {
        static const OptionalHandler<typename T::value_type> handler;
        return handler;
    } else if constexpr (DescribedRecord<T>) {
        return Registered<RecordHandler<T>, T>();
    } else {
        static_assert(Unsupported<T>, "Not a serializable type: describe it with a static Describe(TypeDescriptor<T>&), "
                                      "or an enumeration with Describe(EnumDescriptor<E>&)");
    }
}

template <typename T>
const T* Value::TryGetObject() const
{
    // Null is returned for another kind, an empty object or an unrelated type. The result points
    // into the held object and does not own it.
    const Object* held = std::get_if<Object>(&data);
    if (held == nullptr || !held->object) {
        return nullptr;
    }
    const TypeHandler& wanted = HandlerOf<T>();
    if (!held->type->DerivesFrom(wanted)) {
        return nullptr;
    }
    // A base part may lie at a different address than the whole object, so the handler does the
    // conversion; a plain cast from void* would not adjust it.
    return static_cast<const T*>(held->type->Upcast(held->object.get(), wanted));
}

template <typename E>
    requires std::is_enum_v<E>
Value Value::FromEnum(E value)
{
    // The downcast holds because HandlerOf gives each described enumeration an EnumHandler, and
    // refuses others at compile time.
    return Value(EnumMember{&static_cast<const EnumHandlerBase&>(HandlerOf<E>()), static_cast<std::int64_t>(value)});
}

template <typename T>
Value Value::FromObject(std::shared_ptr<T> object)
{
    // A null pointer becomes a null Value, which also keeps typeid below from dereferencing null.
    if (!object) {
        return Value();
    }
    const TypeHandler* type = &HandlerOf<T>();
    void* address = object.get();
    if constexpr (std::is_polymorphic_v<T>) {
        // Looks up the object's runtime type, so a derived object held through a base pointer
        // keeps its own handler. If that type is not registered yet, T's handler and address are
        // used.
        if (const TypeHandler* dynamic = HandlerRegistry::Instance().Find(std::type_index(typeid(*object)))) {
            type = dynamic;
            // The cast to void* gives the start of the most derived object, the address its own
            // handler expects. Type and address must change together.
            address = dynamic_cast<void*>(object.get());
        }
    }
    // Shares ownership with the caller's pointer while pointing at the chosen address.
    return Value(Object{std::shared_ptr<void>(object, address), type});
}

} // namespace Game::Serialization
